/*
 * Shows cards to whoever holds the device. Single cards flash up through `Flash`, lists open in
 * the carousel through `Browse`, and both get their cards after the code has settled what the
 * holder may see. `RunInvokeCardDialog` goes its own way: it can move the device from seat to seat
 * around its box. An open look at a hand lives in the context's `OpenHandLook`, which `ViewHand`
 * sets and clears and `FollowHand` uses to keep the carousel in step with the hand.
 */
#include "local_player/prompts/card_notices.h"

#include "controller/flow/turn_order.h"
#include "dialogs/game_dialogs.h"
#include "local_player/core/hot_seat.h"
#include "local_player/prompts/device_loan.h"
#include "local_player/prompts/notices.h"
#include "runtime/scope_exit.h"
#include "state/sequences.h"

namespace Crovask::Gameplay
{
namespace
{
Task<> Flash(PlayerContext& context, CardAnimationDialog& dialog, int idx, CardRef card,
             std::optional<bool> overrideIsLocal)
{
    const Player* owner = idx == NoSeat ? nullptr : &context.State().PlayerAt(idx);
    return dialog.ShowDialog(owner, card, context.State(), context.Controller(), overrideIsLocal);
}

// List and texts are taken by value so that the coroutine's frame owns them: callers return this
// task directly and pass temporaries.
Task<> Browse(PlayerContext& context, CardList cards, std::string titleKey, LocaleParams titleParams = {},
              const ICard* centreCard = nullptr)
{
    co_await context.Dialogs.Carousel().ShowCards(cards, titleKey, /*canCancel*/ true, /*canSubmit*/ false, centreCard,
                                                  titleParams);
}

CardList HandOf(const Player& player, const GameState& state)
{
    CardList cards;
    const auto add = [&](const auto& refs) { std::ranges::copy(CardsOf(refs, state), std::back_inserter(cards)); };
    if (player.IsMorvane())
    {
        add(player.Hand().EventCards);
        add(player.MorvaneHand().EncounterCards);
    }
    else
    {
        add(player.Hand().ItemCards);
        add(player.HunterHand().RailTickets);
        add(player.Hand().EventCards);
    }
    return cards;
}

/// As much of the seat's hand as the holder may see.
CardList ShownHandOf(PlayerContext& context, int idx)
{
    CardList cards = HandOf(context.State().PlayerAt(idx), context.State());
    // Without the right to see the hand, only cards already turned up stay: of three cards with
    // one revealed the list holds one, and with none revealed it is empty.
    if (!context.Seat().CanPlayerSeeCurrentViewedPlayerHand(idx))
        cards = Where(cards, &ICard::Revealed);
    return cards;
}
}

Task<> CardNotices::ShowCardReceive(int idx, CardRef card)
{
    return Flash(Context(), Dialogs().CardReceive(), idx, card, Seat().CanPlayerSeeCurrentViewedPlayerHand(idx));
}

Task<> CardNotices::RunRevealCardDialog(int idx, CardRef revealed)
{
    // A card that the rules have turned up is there for everybody to see, whoever plays its seat.
    const bool isPublic = revealed.GetCard(State()).Revealed;
    return Flash(Context(), Dialogs().CardReveal(), idx, revealed, isPublic ? std::optional(true) : std::nullopt);
}

Task<> CardNotices::ShowDiscardAnim(int idx, CardRef discarded)
{
    // An encounter card discarded under a hunter's seat is shown whoever holds the device; for the
    // rest, the right to see that hand decides.
    const bool metByHunter = discarded.Is<EncounterCardRef>() && idx != MorvaneSeat;
    return Flash(Context(), Dialogs().CardDiscard(), idx, discarded,
                 metByHunter || Seat().CanPlayerSeeCurrentViewedPlayerHand(idx));
}

Task<> CardNotices::RunDiscardHiddenEventCardDialog(int idx, EventCardRef card)
{
    return Flash(Context(), Dialogs().CardDiscard(), idx, card, false);
}

Task<> CardNotices::RunInvokeCardDialog(int idx, CardRef card, std::string titleKey, bool passToPlayers)
{
    // Whoever is interrupted reads the card first; then its player takes the device, to make the card's choices.
    const bool changesHands = passToPlayers && !card.Is<EncounterCardRef>() && idx != Seat().PassedToPlayerIdx() &&
                              !State().CombatState.InCombat;
    const int interrupted =
        State().EncounterState.EncounterIsRunning ? MorvaneSeat : GetNextPlayerIdx(State(), Controller());

    // Title and name are copied into the lambda, because `Run` is not awaited and this frame ends
    // right after it.
    const auto show = [&dialog = Dialogs().CardInvoke(), &shown = card.GetCard(State()), titleKey,
                       player = Context().NameOf(State().PlayerAt(idx))] {
        return dialog.ShowCardInvoke(shown, titleKey, {{"{player}", player}});
    };
    // With seat 0 holding the device, seat 1 interrupted and a card of seat 2, the device goes to
    // 1, the box is read, and the device goes on to 2. If seat 2 is itself the interrupted one,
    // this first step is left out. Neither loan is returned.
    if (changesHands && interrupted != idx)
        co_await DeviceLoan::WithViewTo(Seat(), interrupted);
    // Online, a seat that nobody at this device plays takes no device for its choices: the box is news.
    if (!NoticeHoldsTheGame(Context(), idx))
    {
        Context().Run(show);
        co_return;
    }
    co_await show();
    if (changesHands)
        co_await DeviceLoan::WithViewTo(Seat(), idx);
}

Task<> CardNotices::RunRevealCardsDialog(int idx, std::vector<CardRef> cards)
{
    if (idx == NoSeat)
        return Browse(Context(), CardsOf(cards, State()), "ui_deck_revealing");
    return Browse(Context(), CardsOf(cards, State()), "ui_player_revealing", {Context().PlayerParam(idx)});
}

Task<> CardNotices::RunViewHandDialog(int idx, std::optional<CardRef> centreCard)
{
    return ViewHand(Context(), idx, centreCard ? &centreCard->GetCard(State()) : nullptr);
}

Task<> CardNotices::RunViewCharacterDialog(Player& character)
{
    const CardList sheets =
        Select(State().Players, [](const Player& player) -> const ICard* { return &player.CharacterSheet(); });
    return Browse(Context(), sheets, "card_library_character_sheets", {}, &character.CharacterSheet());
}

Task<> ViewHand(PlayerContext& context, int idx, const ICard* centreCard)
{
    const CardList cards = ShownHandOf(context, idx);
    if (cards.empty())
        co_return co_await context.Dialogs.Ok().ShowViewNotice("ui_view_hand", "ui_view_hand_hidden");

    const auto look = std::make_shared<HandLook>(HandLook{idx, cards});
    context.OpenHandLook = look;
    // Clears only its own look: if another has taken its place in `OpenHandLook` meanwhile, that
    // one stays.
    const ScopeExit forget([&] {
        if (context.OpenHandLook == look)
            context.OpenHandLook.reset();
    });
    // A centre card that is null or hidden from the holder is not in the list, so none is passed
    // on.
    co_await Browse(context, cards, "ui_reveal_hand_title", {context.PlayerParam(idx)},
                    Contains(cards, centreCard) ? centreCard : nullptr);
}

void FollowHand(PlayerContext& context, const Player& player)
{
    HandLook* look = context.OpenHandLook.get();
    if (!look || look->Seat != player.Seat)
        return;
    CardList now = ShownHandOf(context, player.Seat);
    // The stored list is handed over as the old one at the next change, so it moves on only when
    // the carousel has taken the new one.
    if (now != look->Cards && context.Dialogs.Carousel().FollowCards(look->Cards, now))
        look->Cards = std::move(now);
}
}
