/*
 * Declares a chat bubble whose properties mirror the line at the front of its queue. Requests pass
 * through the preference, the tutorial flag and the message lookup before they are queued, and the
 * display task alone writes the text and seat.
 */
#pragma once

#include "ai/chance.h"
#include "ai/chat/messages.h"
#include "engine/objects/component.h"
#include "state/localisation.h"

#include <deque>

namespace Crovask
{
class GameContent;
}

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::Gameplay
{
/// The bubble in which computer players talk: one line at a time, each for its own time.
class AIChatDialog : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AIChatDialogBase)
    CROVASK_PROPERTY(bool, shown)
    CROVASK_PROPERTY(int, seat)
    CROVASK_PROPERTY(QString, chatText)

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Line
    {
        int Seat;
        // Not owned, and never null in the queue. It comes from a repository in the game content
        // and has to stay valid until its line has been shown.
        const Core::AI::Chat::Message* Message;
    };

    bool AIChatEnabled() const;
    void OnDisplayChatMessageRequested(const Core::Player& player, std::string_view context);
    const Core::AI::Chat::Message* GetMessageForCharacterWithContext(const std::string& character,
                                                                     std::string_view context);
    // Started only when the queue goes from empty to one line.
    Task<> DisplayChatMessages();
    // Done at once if nothing is queued.
    Task<> WaitForChatDialogToComplete();

    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    Engine::Injected<ILocalisationService> _localisation;
    Engine::Injected<GameContent> _content;
    Core::AI::SeededChance _chance = Core::AI::SeededChance::FromClock();
    /// The first is on show.
    std::deque<Line> _chatMessages;
    bool _tutorialActive = false;
};
}
