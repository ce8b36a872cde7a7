/*
 * Turns events of the game and of live operations into translated notices and queues them until a
 * dialog takes them. Subscriptions come in two groups: one lasts as long as the service, the other
 * is set up when a game starts and cleared when it ends.
 */
#include "game_screen/notifications/notification_service.h"

#include "app/analytics/live_ops_events.h"
#include "cards/card_events.h"
#include "game_screen/events/ui_events.h"
#include "game_screen/settings/game_settings_controllers.h"
#include "state/events/game_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
void NotificationService::Initialize()
{
    using Text = const std::string&;
    _always += GameEvents::Start.Subscribe([this](const GameConfig&) { ListenToTheGame(); });
    _always += GameEvents::End.Subscribe([this] { _inGame.Clear(); });
    // The second text of the event is not used. Title and reward are put into the translated
    // description as they come.
    _always += App::LiveOpsEvents::ChallengeCompleted.Subscribe([this](Text title, Text, Text reward) {
        EnqueueNotification("notification_achievement_unlocked_title", "notification_achievement_unlocked",
                            {{"{title}", title}, {"{reward}", reward}});
    });
    _always += InteractiveGuideResetButtonController::GuideReset.Subscribe(
        [this] { EnqueueNotification("ui_settings_interactive_guide", "notification_interactive_guide_reset"); });
    // Here the title and the reward are themselves the keys that are looked up.
    _always += App::LiveOpsEvents::RewardAchieved.Subscribe(
        [this](Text title, Text reward) { EnqueueNotification(title, reward); });
}

void NotificationService::ListenToTheGame()
{
    // Makes a handler for one description. The handler keeps the bare pointer, so the key must be
    // a string literal or live as long as the subscription.
    const auto ofMorvane = [this](const char* descriptionKey) {
        return [=, this](const Player& player) {
            if (player.IsMorvane())
                EnqueueNotification("notification_event_title", descriptionKey);
            // The task is already complete, so the notice does not hold up whoever raised the
            // event.
            return Task<>::Completed();
        };
    };
    // If a game starts without the last one having ended, the old subscriptions would remain and
    // every notice would be queued twice.
    _inGame.Clear();
    _inGame += PlayerEvents::PlayerRevealed.Subscribe(ofMorvane("notification_morvane_revealed"));
    _inGame += PlayerEvents::PlayerHidden.Subscribe(ofMorvane("notification_morvane_hidden"));
    _inGame += UIEvents::CombatStart.Subscribe(
        [this] { EnqueueNotification("combat_start_showdown", "notification_combat_engaged"); });
    _inGame += CardEvents::InPlayCardRemoved.Subscribe([this](const ICard& card) {
        EnqueueNotification("notification_card_removed_from_play_title", "notification_card_removed_from_play",
                            {{"{card}", card.BaseData()->GetLocalisedName(_localisation)}});
    });
}

void NotificationService::EnqueueNotification(const std::string& titleKey, const std::string& descriptionKey,
                                              const LocaleParams& descriptionParams)
{
    // Translated when queued, not when shown, so a later change of language leaves waiting notices
    // as they are.
    _notifications.push_back(
        {_localisation.GetText(titleKey), _localisation.GetText(descriptionKey, descriptionParams)});
}

Notification NotificationService::ConsumeNotification()
{
    // The text is moved out before the entry is dropped. On an empty queue `at` throws, so ask
    // NotificationsAvailable first.
    Notification oldest = std::move(_notifications.at(0));
    _notifications.pop_front();
    return oldest;
}
}
