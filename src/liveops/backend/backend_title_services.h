#pragma once

#include "liveops/backend/live_ops_services.h"

#include <memory>

namespace Crovask::LiveOpsPlatformInterface
{
class BackendClient;
class ServiceCalls;

/// What the game's operators publish for every player: news, challenges, title data, and the leaderboards.
class BackendGameOpsService final : public IGameOpsService
{
public:
    static constexpr const char* NEWS_TITLE_NEWS = "news";
    static constexpr const char* EVENT_TITLE_NEWS = "event";
    static constexpr const char* RANKS = "ranks";
    static constexpr const char* CHALLENGE_TITLE_DATA = "ActiveChallenges";

    explicit BackendGameOpsService(BackendClient& client);
    ~BackendGameOpsService() override;

    void GetNews(int count, Success<const std::vector<News>&> onSuccess, Failure onFailure) override;
    void GetChallenges(Success<const Challenges&> onSuccess, Failure onFailure) override;
    void GetTitleConfig(const std::vector<std::string>& keys,
                        Success<const std::map<std::string, std::string>&> onSuccess, Failure onFailure) override;
    void GetLeaderboards(const std::string& statisticName, int startPosition, int maxResultsCount,
                         Success<const std::vector<LeaderboardUser>&> onSuccess, Failure onFailure) override;

private:
    std::unique_ptr<ServiceCalls> _calls;
};

/// The player's items, the catalogs, and the grant of what he has earned.
class BackendEconomyService final : public IEconomyService
{
public:
    static constexpr const char* GRANT_ITEM_FUNCTION_CALL = "grantUserItems";

    explicit BackendEconomyService(BackendClient& client);
    ~BackendEconomyService() override;

    void GetUserInventory(Success<const Inventory&> onSuccess, Failure onFailure) override;
    void GetCatalogItems(const std::string& catalogName, Success<const std::vector<CatalogItem>&> onSuccess,
                         Failure onFailure) override;
    void GrantUserItems(const std::string& catalogVersion, const std::vector<std::string>& itemIds, Success<> onSuccess,
                        Failure onFailure) override;

private:
    std::unique_ptr<ServiceCalls> _calls;
};

class BackendCommunicationService final : public ICommunicationService
{};
}
