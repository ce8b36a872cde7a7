#pragma once

#include "runtime/event.h"

#include <string>

namespace Crovask::App
{
/// What the account and profile screens announce. The hub lives here, below them, because the analytics listen.
struct LiveOpsEvents
{
    using Text = const std::string&;

    /// With the button that led to the sign-up prompt and the place that the player wanted to reach.
    using UpsellEvent = Event<Text, Text>;

    /// With the title, the description and the reward.
    static inline Event<Text, Text, Text> ChallengeCompleted;
    /// With the text keys of the title and the reward.
    static inline Event<Text, Text> RewardAchieved;
    static inline Event<> UserSignedUp;
    static inline Event<bool> UserLoggedIn;
    static inline UpsellEvent UpsellDialogShown;
    static inline UpsellEvent UpsellDialogClosed;
    static inline UpsellEvent UpsellDialogAccepted;
    static inline Event<Text> LiveOpsSectionViewed;
    static inline Event<Text> NewLiveOpsLeaderboardLoaded;
    static inline Event<Text> RankChanged;
    static inline Event<Text> AvatarChanged;
    static inline Event<> DisplayNameChanged;
    static inline Event<bool> StatsSectionToggled;
    static inline Event<Text> NewStatsSectionLoaded;

    static void OnChallengeCompleted(Text title, Text description, Text reward)
    {
        ChallengeCompleted.Raise(title, description, reward);
    }
    static void OnRewardGained(Text title, Text reward) { RewardAchieved.Raise(title, reward); }
    static void OnUpsellShown(Text sourceButton, Text destination)
    {
        UpsellDialogShown.Raise(sourceButton, destination);
    }
    static void OnUpsellClosed(Text sourceButton, Text destination)
    {
        UpsellDialogClosed.Raise(sourceButton, destination);
    }
    static void OnUpsellAccepted(Text sourceButton, Text destination)
    {
        UpsellDialogAccepted.Raise(sourceButton, destination);
    }
    static void OnLiveOpsSectionViewed(Text section) { LiveOpsSectionViewed.Raise(section); }
    static void OnLiveOpsNewLeaderboardLoaded(Text statName) { NewLiveOpsLeaderboardLoaded.Raise(statName); }
    static void OnRankChanged(Text newRank) { RankChanged.Raise(newRank); }
    static void OnAvatarChanged(Text avatarName) { AvatarChanged.Raise(avatarName); }
    static void OnDisplayNameChanged() { DisplayNameChanged.Raise(); }
    static void OnStatsSectionToggled(bool statsVisible) { StatsSectionToggled.Raise(statsVisible); }
    static void OnNewStatsSectionLoaded(Text typeOfStats) { NewStatsSectionLoaded.Raise(typeOfStats); }
    static void OnUserSignedUp() { UserSignedUp.Raise(); }
    /// True after a sign-in that also linked this device into the account.
    static void OnUserLoggedIn(bool linkedAccountId) { UserLoggedIn.Raise(linkedAccountId); }
};
}
