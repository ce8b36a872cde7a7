/*
 * Asks seats to discard, reveal or keep cards and queues each answer as an action. Choices that
 * come with an offer use the cards in the parameters, while the hand limits read the hand from the
 * state and go through `HandleDiscard`. Where nothing is picked or nothing is due, the Null card's
 * ID is sent in its place. Some prompts borrow the device through `DeviceLoan`; whether it goes
 * back afterwards differs from one to the next.
 */
#include "local_player/prompts/hand_prompts.h"

#include "actions/cards/discard_actions.h"
#include "actions/cards/hand_limits.h"
#include "actions/cards/keep_peeked_actions.h"
#include "actions/cards/reveal_actions.h"
#include "actions/morvane/trail_actions.h"
#include "dialogs/game_dialogs.h"
#include "game_screen/hud/game_hud.h"
#include "local_player/core/hot_seat.h"
#include "local_player/prompts/choosing.h"
#include "local_player/prompts/device_loan.h"
#include "runtime/enum.h"
#include "state/sequences.h"

namespace Crovask::Gameplay
{
namespace
{
struct PickTexts
{
    const char* One;
    const char* Several;
    const char* NoneToPick;
};

constexpr PickTexts DiscardTexts{"ui_choice_discard_card_title", "ui_choice_discard_cards_title",
                                 "ui_choice_discard_cards_none"};
constexpr PickTexts RevealTexts{"ui_choice_reveal_card_title", "ui_choice_reveal_cards_title",
                                "ui_choice_reveal_cards_none"};

bool IsItems(CardChoiceType kind)
{
    return kind == CardChoiceType::Item || kind == CardChoiceType::Weapon;
}

/// A hunter who has nothing to pick from is told so.
Task<CardRefs> PickFromHand(PlayerContext& context, HunterCardChoiceDialogParams offer, PickTexts texts)
{
    if (offer.CardChoices.empty())
    {
        const std::string suffix = offer.Optional ? '\n' + context.Text("ui_optional_suffix") : "";
        co_await context.Dialogs.Ok().ShowOkDialogPrelocalised(context.Text(texts.Several),
                                                               context.Text(texts.NoneToPick) + suffix);
    }
    const int most = offer.MaxToSelect;
    // A choice that is not optional asks for exactly `most`, which `PickCards` lowers to what is
    // there: 3 wanted from 2 cards means both. With no cards it opens nothing, so after the notice
    // above the result is empty.
    co_return co_await PickCards(context, offer.CardChoices,
                                 {most > 1 ? texts.Several : texts.One, offer.Optional ? 0 : most, most});
}

/// The one card of its kind that a weakened hunter keeps face up; none of no cards.
Task<std::vector<int>> ChooseShownCard(PlayerContext& context, CardRefs cards, bool optional, bool manual)
{
    if (cards.empty())
        co_return {};

    const CardRefs shown = Where(cards, [&](CardRef card) { return card.GetCard(context.State()).Revealed; });
    // Asked by hand, the hunter may choose as long as a card is still hidden: with one of three
    // shown he is asked. Otherwise he is asked only if none is shown and there are several; one
    // shown card simply stays, and a single card needs no question.
    const bool hasChoice = manual ? shown.size() < cards.size() : shown.empty() && cards.size() > 1;
    CardRefs picked;
    if (hasChoice)
        picked = co_await PickCards(context, cards, {"ui_choice_weakened_reveal_title", optional ? 0 : 1, 1});
    // Without a pick, the first card already shown is taken, or else the first card of all.
    // Declining an optional choice therefore still gives a card.
    co_return {(!picked.empty() ? picked : !shown.empty() ? shown : cards).front().ID};
}

/// Has the seat give up `excess` of the cards, or all of them if they are fewer.
template <class Discard>
Task<> HandleDiscard(PlayerContext& context, int seat, CardRefs cards, int excess)
{
    // With nothing to give up the Null card is sent at once, and the device does not change hands.
    if (excess <= 0 || cards.empty())
    {
        co_await context.Enqueue(Discard(seat, {NullCardID}));
        co_return;
    }

    const DeviceLoan loan = co_await DeviceLoan::To(context.Seat(), seat);
    const char* title = excess > 1 ? "ui_choice_hand_limit_cards_title" : "ui_choice_hand_limit_card_title";
    // Equal limits force the exact number. If 3 are due and only 2 cards are there, both must go.
    const CardRefs picked = co_await PickCards(context, cards, {title, excess, excess});
    co_await context.Enqueue(Discard(seat, CardIdsOf(picked)));
    co_await loan.Return();
}

Task<> DiscardTicketsDownTo(PlayerContext& context, int seat, int limit)
{
    const auto& tickets = context.State().HunterAt(seat).HunterHand().RailTickets;
    // The count is made signed before the subtraction, so 1 ticket against a limit of 2 gives -1,
    // which `HandleDiscard` takes as nothing due.
    return HandleDiscard<DiscardRailTicketAction>(context, seat, ToCardRefs(tickets),
                                                  static_cast<int>(tickets.size()) - limit);
}
}

Task<> HandPrompts::HunterChooseDiscard(HunterCardChoiceDialogParams parameters)
{
    const int seat = parameters.PlayerIdx;
    const CardChoiceType kind = parameters.CardType;
    // Tested before anything is shown. The last branch below relies on it, as it takes whatever is
    // neither event nor ticket for an item.
    Require<std::out_of_range>(kind == CardChoiceType::Event || kind == CardChoiceType::Rail || IsItems(kind),
                               "HunterChoiceDiscard has not been implemented for {} cards", EnumName(kind));

    // Puts the hand of the discarding seat on the HUD for the time of the choice, as open as the
    // holder may see it.
    co_await Hud().playerHud()->UpdateHUD(State().PlayerAt(seat), seat,
                                          Seat().CanPlayerSeeCurrentViewedPlayerHand(seat));
    const std::vector<int> ids = IdsOrDecline(co_await PickFromHand(Context(), parameters, DiscardTexts));
    if (kind == CardChoiceType::Event)
        co_await Context().Enqueue(DiscardEventCardAction(seat, ids));
    else if (kind == CardChoiceType::Rail)
        co_await Context().Enqueue(DiscardRailTicketAction(seat, ids));
    else
        co_await Context().Enqueue(DiscardItemCardAction(seat, ids));
    co_await Seat().UpdateHUD();
}

Task<> HandPrompts::HunterChooseReveal(HunterCardChoiceDialogParams parameters)
{
    const int seat = parameters.PlayerIdx;
    const CardChoiceType kind = parameters.CardType;
    // A mixed offer is limited to one card because the answer goes out as either an event or an
    // item action, and one action could not carry both kinds.
    const bool isOneOfEitherKind = kind == CardChoiceType::Dynamic && parameters.MaxToSelect == 1;
    Require<std::out_of_range>(kind == CardChoiceType::Event || IsItems(kind) || isOneOfEitherKind,
                               "HunterChoiceReveal has not been implemented for {} {} cards", parameters.MaxToSelect,
                               EnumName(kind));

    const DeviceLoan loan = co_await DeviceLoan::WithViewTo(Seat(), seat);
    const CardRefs picked = co_await PickFromHand(Context(), parameters, RevealTexts);
    // The picked card decides which action is sent. With no pick the kind asked for decides, so an
    // empty mixed offer is answered as an item reveal with the Null card.
    if (picked.empty() ? kind == CardChoiceType::Event : picked.front().Is<EventCardRef>())
        co_await Context().Enqueue(RevealEventCardsAction(seat, MorvaneSeat, IdsOrDecline(picked)));
    else
        co_await Context().Enqueue(RevealItemCardsAction(seat, MorvaneSeat, IdsOrDecline(picked)));
    // Without the flag the device and, if it moved, the screen stay with the revealing seat.
    if (parameters.PassBackToOriginalPlayer)
        co_await loan.Return();
}

Task<> HandPrompts::HunterPeekAndChooseKeep(HunterCardChoiceDialogParams parameters, bool handleExceedHandLimit)
{
    const int seat = parameters.PlayerIdx;
    const CardChoiceType kind = parameters.CardType;
    Require(parameters.MaxToSelect == 1, "HunterPeekAndChooseKeep has not been implemented for {} cards",
            parameters.MaxToSelect);
    Require<std::out_of_range>(kind == CardChoiceType::Event || IsItems(kind),
                               "HunterPeekAndChooseKeep has not been implemented for {} cards", EnumName(kind));

    // The choice cannot be declined, and `PickCard` fails if there are no cards on offer.
    const CardRef kept = co_await PickCard(Context(), parameters.CardChoices, "ui_choice_scry_keep_title");
    if (IsItems(kind))
        co_await Context().Enqueue(KeepPeekedItemCardAction(seat, kept.ID, true, handleExceedHandLimit));
    else
        co_await Context().Enqueue(KeepPeekedEventCardAction(seat, kept.ID, false, handleExceedHandLimit));
}

Task<> HandPrompts::HunterChooseRevealedCards(int playerIdx, bool optional, bool manual)
{
    const Player& hunter = State().HunterAt(playerIdx);
    std::vector<int> events;
    std::vector<int> items;
    if (hunter.IsWeakened())
    {
        events = co_await ChooseShownCard(Context(), ToCardRefs(hunter.Hand().EventCards), optional, manual);
        items = co_await ChooseShownCard(Context(), ToCardRefs(hunter.Hand().ItemCards), optional, manual);
    }
    // A hunter who is not weakened sends two empty lists. The action takes items before events,
    // although the events are asked first; both are plain lists of IDs, so the compiler would not
    // notice a swap.
    co_await Context().Enqueue(SetHunterRevealedCardsAction(playerIdx, items, events));
}

Task<> HandPrompts::DiscardItemCard(int idx, const PlayerHand&)
{
    const Player& hunter = State().HunterAt(idx);
    return HandleDiscard<DiscardItemCardAction>(Context(), idx, ToCardRefs(hunter.Hand().ItemCards),
                                                ExcessItemCards(hunter));
}

Task<> HandPrompts::DiscardEventCard(int idx, const PlayerHand&)
{
    const Player& player = State().PlayerAt(idx);
    // The excess is counted apart from the cards on offer, so it can be larger: with 2 due and one
    // discardable card, that one is asked for.
    return HandleDiscard<DiscardEventCardAction>(Context(), idx, ToCardRefs(DiscardableEventCards(player, State())),
                                                 ExcessEventCards(player, State()));
}

Task<> HandPrompts::ReserveDiscardRailTicket(int idx, const PlayerHand&)
{
    // One below the maximum leaves room for a ticket still to come: a full hand gives up one here,
    // but none in `TradeDiscardRailTicket`.
    return DiscardTicketsDownTo(Context(), idx, GameConfig::MAX_RAILTICKET_COUNT - 1);
}

Task<> HandPrompts::TradeDiscardRailTicket(int idx, const PlayerHand&)
{
    return DiscardTicketsDownTo(Context(), idx, GameConfig::MAX_RAILTICKET_COUNT);
}

Task<> HandPrompts::DiscardEncounterCards(int playerIdx, std::vector<EncounterCardRef> cards, int minToDiscard,
                                          int maxToDiscard, bool replenish)
{
    // He keeps the device, to see the cards that he draws next.
    co_await DeviceLoan::WithViewTo(Seat(), playerIdx);
    // The title follows the minimum, so a choice of 0 to 3 cards has the title for one card. If he
    // picks none, the action still goes out with the Null card and `replenish`.
    const CardRefs picked =
        co_await PickCards(Context(), ToCardRefs(cards), {DiscardTitleKey(minToDiscard), minToDiscard, maxToDiscard});
    co_await Context().Enqueue(DiscardEncounterCardsAction(playerIdx, replenish, IdsOrDecline(picked)));
}
}
