/*
 * Reports what happens in the game as analytics events. After one frame the service subscribes to
 * the event hubs; from then on an occurrence becomes a name with properties, and Post adds the
 * shared ones before passing it on. A hub whose arguments can be sent as they are goes through
 * Forward, while one that needs derived values has a handler of its own. The handlers capture this
 * object, which also keeps their subscriptions.
 */
#include "app/analytics/crovask_analytics.h"

#include "app/analytics/live_ops_events.h"
#include "app/platform/build_version.h"
#include "app/platform/global_settings.h"
#include "app/services/application_events.h"
#include "app/storage/player_prefs.h"
#include "controller/view_events.h"
#include "runtime/text.h"
#include "state/events/game_events.h"
#include "state/events/player_events.h"
#include "state/game_config.h"
#include "state/players/player.h"

#include <QDateTime>
#include <fmt/core.h>

#include <algorithm>

namespace Crovask::App
{
using namespace Core;

namespace
{
std::string ModeOf(const GameConfig& config)
{
    return std::string(EnumName(config.GameType));
}

// Counts people, not seats: when one human holds four seats and a computer the fifth, the counts
// are 1 and 1.
AnalyticsProperties GameStartProperties(const GameConfig& config)
{
    std::vector<const PlayerConfig*> humans;
    std::int64_t computers = 0;
    for (const PlayerConfig& seat : config.Players)
    {
        if (seat.Type == PlayerType::AI)
            ++computers;
        else if (std::ranges::none_of(humans, [&](const PlayerConfig* known) { return known->IsSameHuman(seat); }))
            humans.push_back(&seat);
    }
    return {{"mode", ModeOf(config)}, {"player_count_human", std::ssize(humans)}, {"player_count_ai", computers}};
}

AnalyticsProperties OutcomeProperties(bool playerVictory, bool hunterVictory, const PlayerList& players,
                                      const GameConfig& config)
{
    AnalyticsProperties properties{{"winning_faction", hunterVictory ? "hunter" : "morvane"},
                                   {"player_won", playerVictory}};
    // Adds three properties per player, with the character's name key as prefix to keep the
    // players apart in one flat list.
    for (const Player* player : players)
    {
        const std::string key = player->CharacterSheetData().GetNameKey();
        properties.emplace_back(key + "_player_type", ToNumber(player->Config.Type));
        properties.emplace_back(key + "_local", player->IsAI() || player->IsLocalHuman());
        // A human has no difficulty, and -1 cannot be mistaken for a first index of 0.
        properties.emplace_back(key + "_ai_difficulty", player->IsAI() ? player->Config.AIDifficultyIndex : -1);
    }
    properties.emplace_back("mode", ModeOf(config));
    return properties;
}

const char* FirstParty()
{
    return PlatformInfo().IsAndroid()               ? "GooglePlay"
           : PlatformInfo().IsIOS()                 ? "AppStore"
           : ZelvoTechGlobalSettings::EnableSteam() ? "Steam"
                                                    : "Standalone";
}
}

// Keys and hub arguments are paired by position and expanded together, so their numbers must agree
// or the code does not compile. Swapped keys would compile and mislabel the values: with
// "source_button" and "destination", the hub's first argument goes under the first name.
template <class Hub, class... Keys>
void CrovaskAnalytics::Forward(Hub& hub, const char* eventName, Keys... keys)
{
    // Copies the name and the keys as pointers, so they must stay valid as long as the
    // subscription; string literals do.
    _subscriptions += hub.Subscribe([=, this](const auto&... values) { Post(eventName, {{keys, values}...}); });
}

Task<> CrovaskAnalytics::LoadRoutine()
{
    co_await NextFrame();
    ListenToTheGame();
    ListenToTheProfileScreens();
}

void CrovaskAnalytics::ListenToTheGame()
{
    Forward(ApplicationEvents::Initialised, "APP_BOOT");
    Forward(GameEvents::End, "GAME_END");
    Forward(TutorialEvents::Started, "TUTORIAL_START", "tutorial_name");
    _subscriptions += GameEvents::Start.Subscribe(
        [this](const GameConfig& config) { Post("GAME_START", GameStartProperties(config)); });
    // The hub's arguments go on unchanged, so their order must match the parameters of
    // OutcomeProperties.
    _subscriptions += PlayerEvents::PlayerGameEndOutcome.Subscribe(
        [this](const auto&... outcome) { Post("GAME_END_OUTCOME", OutcomeProperties(outcome...)); });
    _subscriptions += TutorialEvents::Completed.Subscribe([this](const std::string& name, double seconds) {
        Post("TUTORIAL_FINISH", {{"tutorial_duration", seconds}, {"tutorial_name", name}});
    });
}

void CrovaskAnalytics::ListenToTheProfileScreens()
{
    Forward(LiveOpsEvents::UserSignedUp, "LIVEOPS_USER_REGISTERED");
    Forward(LiveOpsEvents::UserLoggedIn, "LIVEOPS_USER_LOGGED_IN", "first_time_login");
    Forward(LiveOpsEvents::UpsellDialogShown, "LIVEOPS_UPSELL_VIEWED", "source_button", "destination");
    Forward(LiveOpsEvents::UpsellDialogClosed, "LIVEOPS_UPSELL_DECLINED", "source_button", "destination");
    Forward(LiveOpsEvents::UpsellDialogAccepted, "LIVEOPS_UPSELL_ACCEPTED", "source_button", "destination");
    Forward(LiveOpsEvents::LiveOpsSectionViewed, "LIVEOPS_SECTION_VIEWED", "section_name");
    Forward(LiveOpsEvents::NewLiveOpsLeaderboardLoaded, "LIVEOPS_STATS_VIEWED", "stat_name");
    Forward(LiveOpsEvents::RankChanged, "LIVEOPS_RANK_CHANGED", "rank");
    Forward(LiveOpsEvents::AvatarChanged, "LIVEOPS_AVATAR_CHANGED", "avatar_url");
    Forward(LiveOpsEvents::DisplayNameChanged, "LIVEOPS_DISPLAY_NAME_CHANGED");
    Forward(LiveOpsEvents::StatsSectionToggled, "LIVEOPS_STATS_SECTION_TOGGLED", "viewing_stats_section");
    Forward(LiveOpsEvents::NewStatsSectionLoaded, "LIVEOPS_STATS_SECTION_VIEWED", "stat_type");
}

void CrovaskAnalytics::Post(const std::string& eventName, const AnalyticsProperties& own)
{
    // One reading gives both the time and the zone; the difference of two would be a moment short of the full hour.
    const QDateTime now = QDateTime::currentDateTime();
    // The time format appends three zeros to the milliseconds, giving six decimals: .123 becomes
    // .123000.
    AnalyticsProperties properties{
        {"client_local_time", now.toString("yyyy-MM-ddTHH:mm:ss.zzz'000'").toStdString()},
        {"first_party", FirstParty()},
        {"environment", std::string(EnumName(BuildVersion::GetEnvironment()))},
        {"screen_resolution", ScreenResolution()},
    };
    // The event's own properties are appended, not merged; a key that repeats a shared one would
    // appear twice.
    properties.insert(properties.end(), own.begin(), own.end());
    // Seconds become minutes: an offset of 19800 is sent as 330, and zones west of UTC give a
    // negative number.
    _analytics.LogEvent(eventName, properties, {{"timezone_client", now.offsetFromUtc() / 60}});
}

std::string CrovaskAnalytics::ScreenResolution() const
{
    // A stored choice takes precedence over the current screen size, and 1920x1080 is sent as
    // 1920*1080.
    const ScreenInfo screen = ScreenInfo::Current();
    return ReplaceAll(_playerPrefs.GetString("SelectedResolution", fmt::format("{}x{}", screen.Width, screen.Height)),
                      "x", "*");
}
}
