#pragma once

#include "liveops/backend/live_ops_services.h"

#include <functional>
#include <optional>

namespace Crovask::Tests
{
/// One player's data on a server that answers at once, as the test has set it up. What the statistics do not use
/// fails with 400.
class FakePlayerData final : public LiveOpsPlatformInterface::IPlayerDataService
{
public:
    using FailureCallback = LiveOpsPlatformInterface::FailureCallback;
    template <class... Result>
    using Success = LiveOpsPlatformInterface::Success<Result...>;
    using Failure = LiveOpsPlatformInterface::Failure;

    bool IsLoggedIn() const override { return SignedIn; }

    void GetStats(const std::vector<std::string>& names, Success<const std::map<std::string, std::int32_t>&> onSuccess,
                  Failure onFailure) override
    {
        if (Unreachable)
            return onFailure({2, "unreachable"});
        std::map<std::string, std::int32_t> found;
        for (const std::string& name : names)
            if (Stats.contains(name))
                found[name] = Stats[name];
        if (Slow)
            return SlowReads.push_back([onSuccess, found] { onSuccess(found); });
        onSuccess(found);
    }
    void UpdateStats(const std::vector<LiveOpsPlatformInterface::StatUpdate>& updates, Success<> onSuccess,
                     Failure onFailure) override
    {
        if (Unreachable)
            return onFailure({2, "unreachable"});
        const auto write = [this, updates, onSuccess] {
            Writes.push_back(updates.size());
            for (const auto& update : updates)
                Stats[update.Name] = update.Value;
            onSuccess();
        };
        if (Slow)
            return SlowWrites.push_back(write);
        write();
    }
    void GetCharacterStats(Success<const FrontEnd::CharacterStatsCollection&> onSuccess, Failure onFailure) override
    {
        Characters ? onSuccess(*Characters) : onFailure({404, "No Character Stats Found"});
    }
    void SetCharacterStats(const FrontEnd::CharacterStatsCollection& stats, Success<> onSuccess, Failure) override
    {
        Characters = stats;
        onSuccess();
    }
    void GetTimedStats(Success<const FrontEnd::TimedStats&> onSuccess, Failure onFailure) override
    {
        Timed ? onSuccess(*Timed) : onFailure({404, "No Timed Stats Found"});
    }
    void UpdateTimedStats(const FrontEnd::TimedStats& stats, Success<> onSuccess, Failure) override
    {
        Timed = stats;
        onSuccess();
    }
    void GetRank(Success<const std::string&>, Failure onFailure) override { Unused(onFailure); }
    void SetRank(const std::string&, Success<>, Failure onFailure) override { Unused(onFailure); }
    void GetUserCrossPlatformDisplayName(Success<const std::string&>, Failure onFailure) override { Unused(onFailure); }
    void SetUserCrossPlatformDisplayName(const std::string&, Success<>, Failure onFailure) override
    {
        Unused(onFailure);
    }

    bool SignedIn = true;
    bool Unreachable = false;
    std::map<std::string, std::int32_t> Stats;
    std::optional<FrontEnd::CharacterStatsCollection> Characters;
    std::optional<FrontEnd::TimedStats> Timed;
    /// The size of each statistics write, in order.
    std::vector<std::size_t> Writes;
    /// While set, statistics reads and writes are answered only when the test says so: a read with what the account
    /// held when it was asked, a write by taking effect then.
    bool Slow = false;
    std::vector<std::function<void()>> SlowReads;
    std::vector<std::function<void()>> SlowWrites;

private:
    static void Unused(const Failure& onFailure) { onFailure({400, "not offered by this server"}); }
};

/// The title's challenges, as the test has set them. What else the title publishes fails with 400.
class FakeTitle final : public LiveOpsPlatformInterface::IGameOpsService
{
public:
    using Failure = LiveOpsPlatformInterface::Failure;
    template <class... Result>
    using Success = LiveOpsPlatformInterface::Success<Result...>;

    void GetChallenges(Success<const LiveOpsPlatformInterface::Challenges&> onSuccess, Failure) override
    {
        onSuccess(ActiveChallenges);
    }
    void GetNews(int, Success<const std::vector<LiveOpsPlatformInterface::News>&>, Failure onFailure) override
    {
        Unused(onFailure);
    }
    void GetTitleConfig(const std::vector<std::string>&, Success<const std::map<std::string, std::string>&>,
                        Failure onFailure) override
    {
        Unused(onFailure);
    }
    void GetLeaderboards(const std::string&, int, int,
                         Success<const std::vector<LiveOpsPlatformInterface::LeaderboardUser>&>,
                         Failure onFailure) override
    {
        Unused(onFailure);
    }

    LiveOpsPlatformInterface::Challenges ActiveChallenges;

private:
    static void Unused(const Failure& onFailure) { onFailure({400, "not offered by this server"}); }
};
}
