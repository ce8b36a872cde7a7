/*
 * Declares two services over the same kind of ServiceCalls object, one for what is published to
 * everyone and one for the player's items, along with a communication service; their requests give
 * tasks whose answer holds either the result or a failure.
 */
#pragma once

#include "liveops/backend/live_ops_services.h"

#include <memory>

namespace Crovask::LiveOps::Backend
{
class BackendClient;
class ServiceCalls;

/// What the game's operators publish for every player: news, challenges, title data, and the leaderboards.
class BackendGameOpsService final : public IGameOpsService
{
public:
    // GetNews keeps the articles whose body names this type and drops the others.
    static constexpr const char* NEWS_TITLE_NEWS = "news";
    static constexpr const char* EVENT_TITLE_NEWS = "event";
    static constexpr const char* RANKS = "ranks";
    // The title data key that GetChallenges asks for and then looks up in the answer, so both uses
    // must stay the same.
    static constexpr const char* CHALLENGE_TITLE_DATA = "ActiveChallenges";

    explicit BackendGameOpsService(BackendClient& client);
    ~BackendGameOpsService() override;

    // May give fewer than `count` articles, as those of another type or unreadable ones are left
    // out.
    Task<Answer<std::vector<News>>> GetNews(int count) override;
    Task<Answer<Challenges>> GetChallenges() override;
    Task<Answer<std::map<std::string, std::string>>> GetTitleConfig(const std::vector<std::string>& keys) override;
    Task<Answer<std::vector<LeaderboardUser>>> GetLeaderboards(const std::string& statisticName, int startPosition,
                                                               int maxResultsCount) override;

private:
    std::unique_ptr<ServiceCalls> _calls;
};

/// The player's items, the catalogs, and the grant of what he has earned.
class BackendEconomyService final : public IEconomyService
{
public:
    explicit BackendEconomyService(BackendClient& client);
    // Defined in the source file, since deleting ServiceCalls needs its full definition.
    ~BackendEconomyService() override;

    Task<Answer<Inventory>> GetUserInventory() override;
    Task<Answer<std::vector<CatalogItem>>> GetCatalogItems(const std::string& catalogName) override;
    Task<Answer<>> GrantUserItems(const std::string& catalogVersion, const std::vector<std::string>& itemIds) override;

private:
    std::unique_ptr<ServiceCalls> _calls;
};

class BackendCommunicationService final : public ICommunicationService
{};
}
