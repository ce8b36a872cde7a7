/*
 * Keeps one player's account in public fields and answers the calls of two service interfaces from
 * them, through callbacks that run before the call returns unless Slow holds them back. A
 * statistics read copies values out of Stats and a write puts them in, so a later read finds what
 * an earlier write stored; the character and timed records do the same with an optional that
 * starts empty. A test sets the fields, then runs the code that makes the calls. With Slow set it
 * must also run the queued functions itself, as nothing here does.
 */
#pragma once

#include "liveops/backend/live_ops_services.h"

#include <functional>
#include <optional>

namespace Crovask::Tests
{
/// One account on a server that answers at once, as the test has set it up. What the account layer does not use here
/// fails with 400.
class FakeAccount final : public LiveOpsPlatformInterface::IPersistentUserService,
                          public LiveOpsPlatformInterface::IGameOpsService
{
public:
    using FailureCallback = LiveOpsPlatformInterface::FailureCallback;
    // Success<> is the callback without a value, which the writes use.
    template <class... Result>
    using Success = LiveOpsPlatformInterface::Success<Result...>;
    using Failure = LiveOpsPlatformInterface::Failure;

    // Read afresh at each call, so a test can sign the player in or out at any point. No other
    // method checks the flag: statistics are served even while it is false.
    bool IsLoggedIn() const override { return SignedIn; }

    // A name that the account lacks is left out of the answer, not given as 0: asked for A and B
    // while only A = 5 is held, it hands over just A = 5. An empty list of names succeeds with an
    // empty map.
    void GetStats(const std::vector<std::string>& names, Success<const std::map<std::string, std::int32_t>&> onSuccess,
                  Failure onFailure) override
    {
        // Tested ahead of Slow, so a failure is reported at once and nothing is queued for it.
        if (Unreachable)
            return onFailure({2, "unreachable"});
        std::map<std::string, std::int32_t> found;
        // The check with contains matters, as Stats[name] alone would add a missing name to the
        // account with the value 0, and later reads would then find it.
        for (const std::string& name : names)
            if (Stats.contains(name))
                found[name] = Stats[name];
        // The function outlives this call, so it owns copies of the callback and of the values. If
        // wins stood at 1 when asked and a write makes them 2 before the answer, the answer still
        // says 1.
        if (Slow)
            return SlowReads.push_back([onSuccess, found] { onSuccess(found); });
        onSuccess(found);
    }
    // A value sent replaces the one held and is not added to it: 3 held and 5 sent leaves 5. If a
    // list has one name twice, the later entry wins.
    void UpdateStats(const std::vector<LiveOpsPlatformInterface::StatUpdate>& updates, Success<> onSuccess,
                     Failure onFailure) override
    {
        if (Unreachable)
            return onFailure({2, "unreachable"});
        // One function serves both the immediate and the delayed answer, so the two behave alike.
        // It copies the updates, since the caller's vector may be gone when a queued write runs,
        // and it holds this, so it must run while the account still exists.
        const auto write = [this, updates, onSuccess] {
            // An empty list counts too, as an entry of 0.
            Writes.push_back(updates.size());
            for (const auto& update : updates)
                Stats[update.Name] = update.Value;
            // Called last, so that whatever the caller does in its callback, such as another read,
            // already finds the new values.
            onSuccess();
        };
        // Reads and writes wait in separate queues, so a test can answer them in another order
        // than they were asked in.
        if (Slow)
            return SlowWrites.push_back(write);
        write();
    }
    // Unreachable and Slow do not matter here or in the other record methods below, which answer
    // at once even while either is set.
    void GetCharacterStats(Success<const FrontEnd::CharacterStatsCollection&> onSuccess, Failure onFailure) override
    {
        // An account that never stored a record fails with 404, which keeps it apart from one that
        // holds an empty collection.
        Characters ? onSuccess(*Characters) : onFailure({404, "No Character Stats Found"});
    }
    void SetCharacterStats(const FrontEnd::CharacterStatsCollection& stats, Success<> onSuccess, Failure) override
    {
        // Replaces the whole collection without merging, so a character missing from the new one
        // is gone from the account.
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
    void GetChallenges(Success<const LiveOpsPlatformInterface::Challenges&> onSuccess, Failure) override
    {
        // Succeeds even if the test set no challenges, with a default-constructed value.
        onSuccess(ActiveChallenges);
    }

    void LoginAnonymously(const std::string&, const std::string&,
                          Success<const LiveOpsPlatformInterface::AnonymousUser&>, Failure onFailure) override
    {
        // Reporting a failure, rather than doing nothing, means that a caller waiting for either
        // callback is not left hanging.
        Unused(onFailure);
    }
    void Login(const std::string&, const std::string&, Success<const LiveOpsPlatformInterface::Token&>,
               Failure onFailure) override
    {
        Unused(onFailure);
    }
    // The stored data stays, so setting SignedIn again brings back the same account.
    void Logout() override { SignedIn = false; }
    void Register(const std::string&, const std::string&, const std::string&, Success<>, Failure onFailure) override
    {
        Unused(onFailure);
    }
    void TrackTitleUsage(const std::string&, Success<>, Failure onFailure) override { Unused(onFailure); }
    void LinkExistingAccount(const std::string&, const std::string&, bool, Success<>, Failure onFailure) override
    {
        Unused(onFailure);
    }
    void UpdateDisplayName(const std::string&, Success<>, Failure onFailure) override { Unused(onFailure); }
    void GetProfile(Success<const LiveOpsPlatformInterface::PlayerProfile&>, Failure onFailure) override
    {
        Unused(onFailure);
    }
    void SetProfilePicture(const std::string&, Success<>, Failure onFailure) override { Unused(onFailure); }
    void GetRank(Success<const std::string&>, Failure onFailure) override { Unused(onFailure); }
    void SetRank(const std::string&, Success<>, Failure onFailure) override { Unused(onFailure); }
    void GetUserCrossPlatformDisplayName(Success<const std::string&>, Failure onFailure) override { Unused(onFailure); }
    void SetUserCrossPlatformDisplayName(const std::string&, Success<>, Failure onFailure) override
    {
        Unused(onFailure);
    }
    void SendForgotPasswordEmail(const std::string&, const std::string&, Success<>, Failure onFailure) override
    {
        Unused(onFailure);
    }
    void GetFriends(Success<const std::vector<LiveOpsPlatformInterface::FriendProfile>&>, Failure onFailure) override
    {
        Unused(onFailure);
    }
    void SendFriendRequest(const std::string&, Success<>, Failure onFailure) override { Unused(onFailure); }
    void AcceptFriendRequest(const std::string&, Success<const LiveOpsPlatformInterface::FriendChangeResult&>,
                             Failure onFailure) override
    {
        Unused(onFailure);
    }
    void DeclineFriendRequest(const std::string&, Success<const LiveOpsPlatformInterface::FriendChangeResult&>,
                              Failure onFailure) override
    {
        Unused(onFailure);
    }
    void RemoveFriend(const std::string&, Success<const LiveOpsPlatformInterface::FriendChangeResult&>,
                      Failure onFailure) override
    {
        Unused(onFailure);
    }
    void SearchPlayers(const std::string&, Success<const LiveOpsPlatformInterface::SearchedUser&>,
                       Failure onFailure) override
    {
        Unused(onFailure);
    }
    void InviteFriendToGame(const std::string&, const std::string&, Success<>, Failure onFailure) override
    {
        Unused(onFailure);
    }
    void GetGameInvites(Success<const std::vector<LiveOpsPlatformInterface::Invite>&>, Failure onFailure) override
    {
        Unused(onFailure);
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

    bool SignedIn = true;
    bool Unreachable = false;
    std::map<std::string, std::int32_t> Stats;
    std::optional<FrontEnd::CharacterStatsCollection> Characters;
    std::optional<FrontEnd::TimedStats> Timed;
    LiveOpsPlatformInterface::Challenges ActiveChallenges;
    /// The size of each statistics write, in order.
    std::vector<std::size_t> Writes;
    /// While set, statistics reads and writes are answered only when the test says so: a read with what the account
    /// held when it was asked, a write by taking effect then.
    bool Slow = false;
    // Clearing Slow does not release what is queued here. Take an entry out before running it, as
    // its callback may make a call that appends to the same vector and moves its elements.
    std::vector<std::function<void()>> SlowReads;
    std::vector<std::function<void()>> SlowWrites;

private:
    static void Unused(const Failure& onFailure) { onFailure({400, "not offered by this server"}); }
};
}
