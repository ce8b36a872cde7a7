// The two allies: event cards that stay in play and answer to their triggers again and again.

#include "state/game_state.h"

#include "controller/ui_delegate.h"

namespace Crovask::Core
{
namespace
{
// This is no coroutine: it hands back the dialog's own task, so the caller's co_await lasts as
// long as the dialog does. The card's name key fills the one argument of the text.
Task<> AnnounceAlly(EventCardRef ally, std::string titleKey, std::string descriptionKey, const GameState& state,
                    IUIDelegate& view)
{
    return view.RunOkDialog(std::move(titleKey), std::move(descriptionKey), GameState::ALLY_NAME_KEY,
                            {ally.GetNameKey(state)});
}
}

Task<> GameState::AddHunterAlly(int allyPlayerIndex, EventCardRef ally, IUIDelegate& view)
{
    // The old ally must go first: the removal discards whatever the slot holds and then clears
    // both slot and seat, so run later it would throw out the newcomer. With an empty slot it
    // shows no dialog.
    co_await RemoveHunterAlly(view);
    EventCards.RemoveFromDiscard(ally);
    HunterAlly = ally;
    _hunterAllyPlayerIndex = allyPlayerIndex;
    EventState.AddTrackedInPlayCard(ally);
    co_await AnnounceAlly(ally, "ui_ally_new_hunter_title", "ui_ally_new_hunter_description", *this, view);
}

Task<> GameState::AddMorvaneAlly(EventCardRef ally, IUIDelegate& view)
{
    co_await RemoveMorvaneAlly(view);
    EventCards.RemoveFromDiscard(ally);
    MorvaneAlly = ally;
    EventState.AddTrackedInPlayCard(ally);
    co_await AnnounceAlly(ally, "ui_ally_new_morvane_title", "ui_ally_new_morvane_description", *this, view);
}

Task<> GameState::RemoveHunterAlly(IUIDelegate& view)
{
    co_await RemoveAlly(HunterAlly, view, "ui_ally_remove_hunter_title", "ui_ally_remove_hunter_description");
    // RemoveAlly works on a copy of the optional, so the slot and its seat have to be cleared
    // here.
    HunterAlly.reset();
    _hunterAllyPlayerIndex = NoSeat;
}

Task<> GameState::RemoveMorvaneAlly(IUIDelegate& view)
{
    co_await RemoveAlly(MorvaneAlly, view, "ui_ally_remove_morvane_title", "ui_ally_remove_morvane_description");
    MorvaneAlly.reset();
}

Task<> GameState::TriggerAllyCondition(EventPlayTriggers triggers, GameController& controller)
{
    // The hunters' ally resolves to its end before Morvane's begins. His seat is the constant 4,
    // so only the hunters' side stores an index.
    co_await ResolveAllyEffect(_hunterAllyPlayerIndex, triggers, HunterAlly, controller);
    co_await ResolveAllyEffect(MorvaneSeat, triggers, MorvaneAlly, controller);
}

Task<> GameState::RemoveAlly(std::optional<EventCardRef> ally, IUIDelegate& view, std::string okTitle,
                             std::string okMessage)
{
    if (!ally)
        return Task<>::Completed();

    EventCards.DiscardToFront(*ally);
    // The flag is lowered so that it does not stay on the card in the discard pile.
    ally->GetCard(*this).PendingRemoval = false;
    EventState.RemoveTrackedInPlayCard(*ally);
    return AnnounceAlly(*ally, std::move(okTitle), std::move(okMessage), *this, view);
}

Task<> GameState::ResolveAllyEffect(int allyPlayerIndex, EventPlayTriggers triggers, std::optional<EventCardRef> ally,
                                    GameController& controller)
{
    if (!ally)
        return Task<>::Completed();
    // The effect gets a list of one seat, such as {2} for the third hunter.
    return ally->Data(*this).Resolve(triggers, {allyPlayerIndex}, *ally, *this, controller);
}
}
