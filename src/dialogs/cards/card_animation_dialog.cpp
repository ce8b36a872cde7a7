#include "dialogs/cards/card_animation_dialog.h"

#include "controller/game_controller.h"
#include "dialogs/cards/card_list.h"
#include "engine/objects/objects.h"
#include "engine/selection/modal_scope.h"
#include "engine/selection/selection.h"
#include "game_screen/events/ui_events.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
using namespace Core;

namespace
{
bool IsTurnedUp(CardRef card, bool viewerTest, const GameState& state, const GameController& controller)
{
    if (card.Is<LocationCardRef>())
        return true;
    if (card.Is<EncounterCardRef>())
        return viewerTest || card.GetCard(state).Revealed;

    // His events are also drawn in the hunters' phases, while it may be one of them who is looking.
    const auto event = card.As<EventCardRef>();
    if (event && event->Data(state).EventType == EventCardType::Morvane && !state.Turn.IsMorvanePhase())
        return viewerTest && controller.Seating().IsOnlyLocalHumanMorvane();
    return viewerTest;
}
}

Task<> CardAnimationDialog::ShowDialog(const Player* player, CardRef card, const GameState& state,
                                       const GameController& controller, std::optional<bool> overrideIsLocal)
{
    card = card.WithoutLocation();
    const ICard* shown = card.IsNull() ? nullptr : &card.GetCard(state);
    const bool faceUp =
        shown && IsTurnedUp(card, PassesViewerTest(player, controller, overrideIsLocal), state, controller);
    const int seat = player ? player->Seat : NoSeat;
    const std::string title = player ? _localisation->GetText(titleTextKey().toStdString(),
                                                              {{"{player}", player->GetName(*_localisation, state)}})
                                     : _localisation->GetText(unownedTitleTextKey().toStdString());

    return _show.Show([=, this] {
        _title = title;
        _seat = seat;
        _faceUp = false;
        _card = ToHandle(shown);
        Run([this, faceUp] { return Linger(faceUp); });
    });
}

bool CardAnimationDialog::PassesViewerTest(const Player* player, const GameController& controller,
                                           std::optional<bool> overrideIsLocal) const
{
    if (!overrideIsLocal)
        return player && controller.IsLocalHuman(*player);
    return *overrideIsLocal || (player && HolderMaySeeHand(player->Seat));
}

Task<> CardAnimationDialog::Linger(bool faceUp)
{
    const ScopeExit close([this] { _show.Answer(true); });
    // The card comes in on its back, and turns over once it is there to be seen.
    co_await NextFrame();
    _faceUp = faceUp;
    co_await UIEvents::OnCardAnimationDialogCardShown();

    _skipped = false;
    const Seconds end = Scheduler::Current().Now() + std::chrono::milliseconds(timeSpentShowingCardMs());
    co_await WaitUntil([&] { return _skipped || Scheduler::Current().Now() >= end; });
    // Gone by itself, the card may take with it the press of a player who meant to close it: it falls on nothing. A
    // card behind another dialog, as the pause menu, was not what he was pressing at.
    const Engine::ModalScope* front = Engine::Selection::Current().TopModal();
    if (!_skipped && front && Engine::IsWithin(front, this))
        Engine::Selection::Current().HoldPresses(PressesMeantForIt);
}
}
