/*
 * Queues lines for computer players and shows them in turn. A chat event looks up a message for
 * the character and context and adds it to the queue; the first one in starts the display loop,
 * which runs until the queue is empty. Another event lets its raiser wait for that moment.
 */
#include "game_screen/map/widgets/ai_chat_dialog.h"

#include "ai/chat/ai_events.h"
#include "app/storage/player_prefs.h"
#include "content/game_content.h"
#include "controller/view_events.h"
#include "state/players/player.h"

namespace Crovask::Gameplay
{
using namespace Core;

void AIChatDialog::OnEnabled()
{
    _whileEnabled += AI::AIEvents::Chat.Subscribe(this, &AIChatDialog::OnDisplayChatMessageRequested);
    _whileEnabled += AI::AIEvents::CompleteChat.Subscribe(
        [this] { return Owned([this] { return WaitForChatDialogToComplete(); }); });
    _whileEnabled += TutorialEvents::Started.Subscribe([this](auto&&...) { _tutorialActive = true; });
    _whileEnabled += TutorialEvents::Completed.Subscribe([this](auto&&...) { _tutorialActive = false; });
}

void AIChatDialog::OnDisabled()
{
    // A line left here would make the next message the second in the queue, and no display loop
    // would be started for it.
    _chatMessages.clear();
    _shown = false;
}

bool AIChatDialog::AIChatEnabled() const
{
    // Chat is on until the preference says otherwise.
    return _playerPrefs->GetBool("AIChat", true);
}

void AIChatDialog::OnDisplayChatMessageRequested(const Player& player, std::string_view context)
{
    if (!player.IsAI() || !AIChatEnabled() || _tutorialActive)
        return;
    const AI::Chat::Message* message = GetMessageForCharacterWithContext(player.CharacterSheetData().Name, context);
    if (!message)
        return;
    _chatMessages.push_back({player.Seat, message});
    // The line on show stays in the queue, so a size of one means that no loop was under way. A
    // second message makes it two and is picked up by the loop already running.
    if (_chatMessages.size() == 1)
        RunWhileEnabled([this] { return DisplayChatMessages(); });
}

const AI::Chat::Message* AIChatDialog::GetMessageForCharacterWithContext(const std::string& character,
                                                                         std::string_view context)
{
    for (const auto* repository : _content->All<AI::Chat::CharacterMessageRepository>())
    {
        // The first repository with the character's name decides, even when it has nothing for the
        // context; the caller then drops the request.
        if (repository->Name == character)
            return repository->GetMessageForContext(context, _chance);
    }
    return nullptr;
}

Task<> AIChatDialog::DisplayChatMessages()
{
    // A line is removed only after its time is up, which keeps the queue from looking empty while
    // the last line can still be read.
    for (; !_chatMessages.empty(); _chatMessages.pop_front())
    {
        const Line line = _chatMessages.front();
        _seat = line.Seat;
        _chatText = _localisation->GetText(line.Message->LocalisationKey);
        _shown = true;
        co_await Delay(Seconds(line.Message->TimeoutInSeconds));
    }
    _shown = false;
}

Task<> AIChatDialog::WaitForChatDialogToComplete()
{
    while (!_chatMessages.empty())
        co_await NextFrame();
}
}
