#include "controller/flow/revealed_cards.h"

#include "actions/cards/reveal_actions.h"
#include "ai/ai_delegate.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/game_state.h"

namespace Crovask::Core
{
namespace
{
/// Before version 5 every hunter was asked, bitten or not.
bool ChoosesWhatIsShown(const Player& player, const GameController& controller)
{
    return player.IsWeakened() || controller.SaveVersion() < 5;
}

Task<> ChooseShownCards(Player& player, GameState& state, GameController& controller, bool optional)
{
    const int seat = player.Seat;
    co_await controller.Decide<SetHunterRevealedCardsAction>(
        seat, {.human = [&](IUIDelegate& view) { return view.HunterChooseRevealedCards(seat, optional, false); },
               .computer = [&] { return AI::AIDelegate::HunterChooseRevealedCards(seat, state, controller); }});
}
}

bool MayChangeShownCards(const Player& hunter)
{
    return hunter.IsWeakened() && !(hunter.Hand().ItemCards.empty() && hunter.Hand().EventCards.empty());
}

bool HideShownCardsUnlessBitten(Player& player, GameState& state, const GameController& controller)
{
    if (player.IsMorvane() || controller.SaveVersion() <= 0 || ChoosesWhatIsShown(player, controller))
        return false;
    bool wereShown = false;
    const auto hide = [&](ICard& card) { wereShown |= std::exchange(card.Revealed, false); };
    for (const EventCardRef card : player.Hand().EventCards)
        hide(card.GetCard(state));
    for (const ItemCardRef card : player.Hand().ItemCards)
        hide(card.GetCard(state));
    return wereShown;
}

Task<> UpdateHunterRevealedCards(Player& player, GameState& state, GameController& controller, bool optional)
{
    // Every change to a hunter's hand comes here, and most need no wait: they take no frame.
    if (player.IsMorvane() || controller.SaveVersion() <= 0)
        return Task<>::Completed();
    if (ChoosesWhatIsShown(player, controller))
        return ChooseShownCards(player, state, controller, optional);
    // A hunter who is no longer weakened hides what he showed, and the hand on screen turns those cards over.
    if (HideShownCardsUnlessBitten(player, state, controller))
        return controller.UIDelegate().PostHandChange(player);
    return Task<>::Completed();
}
}
