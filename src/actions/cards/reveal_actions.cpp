/*
 * Shows cards to another seat and keeps track of which cards in a hunter's hand lie face up. A
 * forced reveal runs in two steps: the base Execute turns the view to the seat that is to look,
 * then RunRevealDialog shows the cards and may turn the view back. The standing choice instead
 * rewrites the Revealed flag across the whole hand and reports the change to the interface
 * afterwards. Cards travel as bare IDs, and the derived classes supply the reference type that
 * says which kind they are.
 */
#include "actions/cards/reveal_actions.h"

#include "actions/shared/card_lists.h"
#include "actions/shared/checks.h"
#include "actions/shared/texts.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <fmt/format.h>
#include <utility>

namespace Crovask::Core::GameActions
{
namespace
{
template <class TRef>
Task<> RunRevealDialog(const RevealCardsAction& action, std::string kindTitleKey, GameState& state,
                       GameController& controller)
{
    // With nothing to show, the other seat still gets a dialog that says so.
    if (action.IsCancel())
    {
        co_await controller.UIDelegate().RunOkDialog(kindTitleKey, "ui_no_cards_revealed");
    }
    else
    {
        const CardRefs cards = Select(action.CardIds, [](int id) -> CardRef { return TRef(id); });
        for (const CardRef card : cards)
        {
            // Version 20 is the last that turns the cards up with Reveal. From 21 on the reveal is
            // a temporary one, so an older save replays under the rule it was made with.
            if (controller.SaveVersion() <= 20)
                card.GetCard(state).Reveal();
            else
                card.GetCard(state).TemporarilyReveal();
        }
        co_await controller.UIDelegate().RunRevealCardsDialog(action.PlayerIdx, cards);
    }

    // Undoes the switch made by the base Execute, so that the revealing hunter gets the view back.
    // It stays where it is during Morvane's phase or when Morvane's own seat did the revealing.
    if (action.PlayerIdx != MorvaneSeat && !state.Turn.IsMorvanePhase())
        co_await controller.UIDelegate().SwitchToPlayer(action.PlayerIdx, true, true, true);
}

template <class TRef>
void RevealOrHideCards(const std::vector<TRef>& hand, const std::vector<int>& revealedIds, GameState& state)
{
    // The flag is written for every card in the hand, which also hides cards that were face up
    // before. With 3, 5 and 8 in hand and 5 listed, 5 is face up and 3 and 8 are hidden. A listed
    // ID that is not in this hand changes nothing.
    for (const TRef card : hand)
        card.GetCard(state).Revealed = Contains(revealedIds, card.ID);
}
}

RevealCardsAction::RevealCardsAction(int playerIdx, int playerToRevealTo, std::vector<int> cardIds)
    : IGameAction(playerIdx), PlayerToRevealTo(playerToRevealTo), CardIds(std::move(cardIds))
{}

bool RevealCardsAction::IsCancel() const
{
    return AllNull(CardIds);
}

Task<> RevealCardsAction::Execute(GameState&, GameController& controller)
{
    // Moves the view and no more. The derived classes await this before they open their dialog, so
    // that the right seat sees it.
    return controller.UIDelegate().SwitchToPlayer(PlayerToRevealTo, true, true, true);
}

void RevealCardsAction::Validate(const GameState& state) const
{
    RequireSeats({PlayerIdx, PlayerToRevealTo}, state);
}

void RevealCardsAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("PlayerToRevealTo", PlayerToRevealTo);
    archive.Member("CardIds", CardIds);
    // Derived from CardIds, so it is written for readers of the archive and not read back.
    archive.WriteOnly("IsCancel", IsCancel());
}

std::string RevealCardsAction::ToString() const
{
    return fmt::format("{} to {}/{}", BaseToString(), PlayerToRevealTo, Join(CardIds));
}

std::string RevealCardsAction::ToLongString(const GameState&) const
{
    // The text ends with a slash because the derived classes append their card texts to it.
    return fmt::format("{} to {}/", BaseToString(), PlayerToRevealTo);
}

Task<> RevealEventCardsAction::Execute(GameState& state, GameController& controller)
{
    co_await RevealCardsAction::Execute(state, controller);
    co_await RunRevealDialog<EventCardRef>(*this, "card_type_EventCard", state, controller);
}

void RevealEventCardsAction::Validate(const GameState& state) const
{
    // The override replaces the base check, so the seats have to be checked by this explicit call.
    RevealCardsAction::Validate(state);
    RequireCardsOrNull<EventCardRef>(CardIds, state);
}

std::string RevealEventCardsAction::ToLongString(const GameState& state) const
{
    return RevealCardsAction::ToLongString(state) + CardTexts<EventCardRef>(CardIds, state, "/", "null");
}

Task<> RevealItemCardsAction::Execute(GameState& state, GameController& controller)
{
    co_await RevealCardsAction::Execute(state, controller);
    co_await RunRevealDialog<ItemCardRef>(*this, "card_type_ItemCard", state, controller);
}

void RevealItemCardsAction::Validate(const GameState& state) const
{
    RevealCardsAction::Validate(state);
    RequireCardsOrNull<ItemCardRef>(CardIds, state);
}

std::string RevealItemCardsAction::ToLongString(const GameState& state) const
{
    return RevealCardsAction::ToLongString(state) + CardTexts<ItemCardRef>(CardIds, state, "/", "null");
}

SetHunterRevealedCardsAction::SetHunterRevealedCardsAction(int playerIdx, std::vector<int> revealedItemCards,
                                                           std::vector<int> revealedEventCards)
    : IGameAction(playerIdx),
      RevealedItemCards(std::move(revealedItemCards)),
      RevealedEventCards(std::move(revealedEventCards))
{}

Task<> SetHunterRevealedCardsAction::Execute(GameState& state, GameController& controller)
{
    Player& hunter = state.HunterAt(PlayerIdx);
    RevealOrHideCards(hunter.Hand().ItemCards, RevealedItemCards, state);
    RevealOrHideCards(hunter.Hand().EventCards, RevealedEventCards, state);
    // Comes after both hands are updated, so the interface sees the finished choice.
    co_await controller.UIDelegate().PostHandChange(hunter);
}

void SetHunterRevealedCardsAction::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
    // Null entries are accepted in either list.
    RequireCardsOrNull<ItemCardRef>(RevealedItemCards, state);
    RequireCardsOrNull<EventCardRef>(RevealedEventCards, state);
}

void SetHunterRevealedCardsAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("RevealedItemCards", RevealedItemCards);
    archive.Member("RevealedEventCards", RevealedEventCards);
}

std::string SetHunterRevealedCardsAction::ToString() const
{
    return fmt::format("{}/Items:{}/Events:{}", BaseToString(), Join(RevealedItemCards), Join(RevealedEventCards));
}

std::string SetHunterRevealedCardsAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/Items:{}/Events:{}", BaseToString(), CardTexts<ItemCardRef>(RevealedItemCards, state, ","),
                       CardTexts<EventCardRef>(RevealedEventCards, state, ","));
}
}
