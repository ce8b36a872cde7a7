#pragma once

#include "liveops/backend/live_ops_services.h"
#include "runtime/completion_source.h"

#include <functional>
#include <optional>
#include <type_traits>

namespace Crovask::Tests
{
/// One player's data on a server that answers at once, as the test has set it up. What the statistics do not use
/// fails with 400.
class FakePlayerData final : public LiveOps::Backend::IPlayerDataService
{
public:
    template <class T = void>
    using Reply = Task<LiveOps::Backend::Answer<T>>;
    template <class T = void>
    using Answer = LiveOps::Backend::Answer<T>;
    using Values = std::map<std::string, std::int32_t>;

    bool IsLoggedIn() const override { return SignedIn; }

    Task<Answer<Values>> GetStats(const std::vector<std::string>& names) override
    {
        if (Unreachable)
            return Now<Values>(NoServer());
        Values found;
        for (const std::string& name : names)
            if (Stats.contains(name))
                found[name] = Stats[name];
        if (!Slow)
            return Now<Values>(found);
        CompletionSource<Answer<Values>> answer;
        SlowReads.push_back([answer, found]() mutable { Deliver(answer, found); });
        return answer.Wait();
    }
    Task<Answer<>> UpdateStats(const std::vector<LiveOps::Backend::StatUpdate>& updates) override
    {
        if (Unreachable)
            return Now<>(NoServer());
        const auto write = [this, updates] {
            Writes.push_back(updates.size());
            for (const auto& update : updates)
                Stats[update.StatisticName] = update.Value;
        };
        if (!Slow)
        {
            write();
            return Now<>({});
        }
        CompletionSource<Answer<>> answer;
        SlowWrites.push_back([answer, write]() mutable {
            write();
            Deliver(answer, {});
        });
        return answer.Wait();
    }
    Task<Answer<FrontEnd::CharacterStatsCollection>> GetCharacterStats() override
    {
        if (!Characters)
            return Now<FrontEnd::CharacterStatsCollection>({{404, "No Character Stats Found"}});
        return Now<FrontEnd::CharacterStatsCollection>(*Characters);
    }
    Task<Answer<>> SetCharacterStats(const FrontEnd::CharacterStatsCollection& stats) override
    {
        Characters = stats;
        return Now<>({});
    }
    Task<Answer<FrontEnd::TimedStats>> GetTimedStats() override
    {
        if (!Timed)
            return Now<FrontEnd::TimedStats>({{404, "No Timed Stats Found"}});
        return Now<FrontEnd::TimedStats>(*Timed);
    }
    Task<Answer<>> UpdateTimedStats(const FrontEnd::TimedStats& stats) override
    {
        Timed = stats;
        return Now<>({});
    }
    Task<Answer<std::string>> GetRank() override { return Unused<std::string>(); }
    Task<Answer<>> SetRank(const std::string&) override { return Unused(); }
    Task<Answer<std::string>> GetUserCrossPlatformDisplayName() override { return Unused<std::string>(); }
    Task<Answer<>> SetUserCrossPlatformDisplayName(const std::string&) override { return Unused(); }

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
    template <class T = void>
    static Task<Answer<T>> Now(std::type_identity_t<Answer<T>> answer)
    {
        return Task<Answer<T>>::FromResult(std::move(answer));
    }
    /// The answer arrives, and those who waited for it go on at once, as in the frame that the answer comes in.
    template <class T>
    static void Deliver(CompletionSource<Answer<T>>& answer, std::type_identity_t<Answer<T>> value)
    {
        answer.Complete(std::move(value));
        Scheduler::Current().ResumeQueued();
    }
    static LiveOps::Backend::FailureCallback NoServer() { return {2, "unreachable"}; }
    template <class T = void>
    static Task<Answer<T>> Unused()
    {
        return Now<T>({{400, "not offered by this server"}});
    }
};

/// The title's challenges, as the test has set them, and no news. What else the title publishes fails with 400.
class FakeTitle final : public LiveOps::Backend::IGameOpsService
{
public:
    template <class T = void>
    using Answer = LiveOps::Backend::Answer<T>;
    template <class T = void>
    using Reply = Task<LiveOps::Backend::Answer<T>>;

    Task<Answer<LiveOps::Backend::Challenges>> GetChallenges() override
    {
        return Task<Answer<LiveOps::Backend::Challenges>>::FromResult(ActiveChallenges);
    }
    Task<Answer<std::vector<LiveOps::Backend::News>>> GetNews(int) override
    {
        return Task<Answer<std::vector<LiveOps::Backend::News>>>::FromResult(std::vector<LiveOps::Backend::News>());
    }
    Task<Answer<std::map<std::string, std::string>>> GetTitleConfig(const std::vector<std::string>&) override
    {
        return Unused<std::map<std::string, std::string>>();
    }
    Task<Answer<std::vector<LiveOps::Backend::LeaderboardUser>>> GetLeaderboards(const std::string& name, int,
                                                                                 int) override
    {
        if (!Leaderboard)
            return Unused<std::vector<LiveOps::Backend::LeaderboardUser>>();
        return Task<Answer<std::vector<LiveOps::Backend::LeaderboardUser>>>::FromResult(Leaderboard(name));
    }

    LiveOps::Backend::Challenges ActiveChallenges;
    /// The rows of a statistic's leaderboard as the server holds them when asked; without it, the leaderboards fail.
    std::function<std::vector<LiveOps::Backend::LeaderboardUser>(const std::string&)> Leaderboard;

private:
    template <class T>
    static Task<Answer<T>> Unused()
    {
        return Task<Answer<T>>::FromResult(LiveOps::Backend::FailureCallback{400, "not offered by this server"});
    }
};
}
