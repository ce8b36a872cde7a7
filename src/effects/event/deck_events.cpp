// Events that take cards from the decks and the discard pile. A pile that runs out gives what it has.

#include "actions/cards/card_draws.h"
#include "actions/cards/event_card_actions.h"
#include "actions/cards/hand_limits.h"
#include "actions/cards/keep_peeked_actions.h"
#include "ai/ai_delegate.h"
#include "cards/card_events.h"
#include "controller/flow/revealed_cards.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
constexpr int CARD_SEARCH_COUNT = 6;

/// Saves replay this exact order: the discards come back at the take that finds the deck empty, never earlier.
template <class TRef>
bool HasCardToTake(CardCollection<TRef>& cards, std::string_view trace, GameState& state)
{
    RNGDebug::Log(trace);
    cards.ShuffleDiscardIntoDeckIfRequired(state.Random);
    return !cards.Deck.IsEmpty();
}

/// The cards that a search of the event deck has taken, by side and in the order taken.
struct Findings
{
    std::vector<EventCardRef> Morvane;
    std::vector<EventCardRef> Hunters;
};

template <class Take>
Findings SearchEventDeck(std::string_view trace, GameState& state, Take take)
{
    Findings found;
    for (int taken = 0; taken < CARD_SEARCH_COUNT && HasCardToTake(state.EventCards, trace, state); ++taken)
    {
        const EventCardRef card = take(state);
        (card.Data(state).IsMorvaneCard() ? found.Morvane : found.Hunters).push_back(card);
    }
    return found;
}

EventCardRef TakeTopEvent(GameState& state)
{
    const EventCardRef card = state.EventCards.Deck.Take().value();
    CardEvents::OnEventDeckTakenFromTop();
    return card;
}

EventCardRef TakeBottomEvent(GameState& state)
{
    const EventCardRef card = state.EventCards.Deck.TakeFromBottom().value();
    CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Event);
    return card;
}

void DiscardFaceUp(const std::vector<EventCardRef>& cards, GameState& state)
{
    for (const EventCardRef card : cards)
    {
        card.GetCard(state).Reveal();
        state.EventCards.DiscardToFront(card);
        card.GetCard(state).PendingRemoval = false;
    }
}

/// A drawn event reaches a hand, from which it may be played at once.
Task<> Receive(CardPlay play, Player& player, EventCardRef card)
{
    // When a save ends with this draw, the player is to see the card.
    co_await play.Controller.IsGameLoaded();
    co_await ReceiveEventCard(player, card, play.Controller);
    co_await OfferImmediatePlay(player, card, play.State, play.Controller);
}

/// The card's player keeps one of the cards, and the others are discarded. Gives the ID of the one he kept.
template <class KeepAction>
Task<int> KeepOne(CardPlay play, CardRefs cards, CardChoiceType type, bool handleExceedHandLimit)
{
    const int seat = play.Seat();
    std::ranges::copy(cards, std::back_inserter(play.Player().PeekedCards));

    const HunterCardChoiceDialogParams choice{seat, cards, type, 1, /*optional*/ false, /*passBack*/ true};
    const auto kept = co_await play.Controller.Decide<KeepAction>(
        seat,
        {
            .human = [&](IUIDelegate& view) { return view.HunterPeekAndChooseKeep(choice, handleExceedHandLimit); },
            .computer =
                [&] {
                    return AI::AIDelegate::HunterPeekAndChooseKeep(seat, cards, type, handleExceedHandLimit,
                                                                   play.Controller);
                },
            .isOffered =
                [&](const KeepAction& answer) {
                    return Contains(CardIdsOf(cards), answer.ChosenCardID) &&
                           answer.HandleExceedHandLimit == handleExceedHandLimit;
                },
        });
    co_return kept->ChosenCardID;
}

/// From the top of the deck: Morvane draws his own cards, and the hunters' are discarded.
struct BertramAshcombeEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        const Findings found =
            SearchEventDeck("BertramAshcombeEventEffect performing event cards ShuffleDiscardIntoDeckIfRequired",
                            play.State, TakeTopEvent);

        for (const EventCardRef card : found.Morvane)
            co_await Receive(play, play.Morvane(), card);
        if (!found.Morvane.empty())
            co_await EnforceEventHandLimit(play.Morvane(), play.State, play.Controller);

        DiscardFaceUp(found.Hunters, play.State);
        if (!found.Hunters.empty())
            co_await play.View().RunRevealCardsDialog(NoSeat, ToCardRefs(found.Hunters));
    }
};

/// From the bottom of the deck: Morvane's cards are discarded, and the hunters' go back unseen.
struct MysticResearchEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        const Findings found =
            SearchEventDeck("MysticResearchEventEffect performing event cards ShuffleDiscardIntoDeckIfRequired",
                            play.State, TakeBottomEvent);

        DiscardFaceUp(found.Morvane, play.State);
        for (const EventCardRef card : found.Hunters)
            play.State.EventCards.Deck.AddToBack(card);
        if (!found.Hunters.empty())
            CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Event);

        co_await Report(play.View(), "ui_mystic_research_morvane", found.Morvane.size());
        co_await Report(play.View(), "ui_mystic_research_hunter", found.Hunters.size());
    }

    static Task<> Report(IUIDelegate& view, std::string descriptionKey, std::size_t count)
    {
        return view.RunOkDialog("card_name_Mystic Research", std::move(descriptionKey), "{n}", {std::to_string(count)});
    }
};

/// The card's player draws the top event, but only if it is of the named side.
struct DrawEventOnDeckCardEventEffect final : CardEffect
{
    enum class DrawOnDeckCondition
    {
        None,
        HunterCard,
        MorvaneCard,
    };

    static constexpr std::string_view DRAW_TYPE_PREFIX = "draw_on_deck_type_";

    DrawOnDeckCondition Condition = DrawOnDeckCondition::None;

    void Describe(Archive& archive) override { archive.Member("Condition", Condition); }

    Task<> Run(CardPlay play) const override
    {
        const std::string trace =
            fmt::format("DrawEventOnDeckCardEventEffect performing event cards ShuffleDiscardIntoDeckIfRequired {}",
                        play.Card.ToString());
        if (!HasCardToTake(play.State.EventCards, trace, play.State))
            co_return;
        if (!Fits(play.State.EventCards.Deck.Cards.front().Data(play.State)))
        {
            co_return co_await play.View().RunOkDialog(play.CardNameKey(), "ui_draw_on_deck_fail_msg", "{type}",
                                                       {fmt::format("{}{}", DRAW_TYPE_PREFIX, EnumName(Condition))});
        }

        Player& player = play.Player();
        co_await Receive(play, player, TakeTopEvent(play.State));
        co_await EnforceEventHandLimit(player, play.State, play.Controller);
        co_await UpdateHunterRevealedCards(player, play.State, play.Controller);
    }

    bool Fits(const EventCardData& event) const
    {
        using enum DrawOnDeckCondition;
        return Condition == None || Condition == (event.IsHunterCard() ? HunterCard : MorvaneCard);
    }
};

struct PeekItemCardDeckEventEffect final : CardEffect
{
    int CardsToPeek = 0;
    bool HandleExceedHandLimit = false;

    void Describe(Archive& archive) override
    {
        archive.Member("CardsToPeek", CardsToPeek);
        archive.Member("HandleExceedHandLimit", HandleExceedHandLimit);
    }

    Task<> Run(CardPlay play) const override
    {
        const std::string trace =
            fmt::format("PeekItemCardDeckEventEffect performing item cards ShuffleDiscardIntoDeckIfRequired {}",
                        play.Card.ToString());
        CardRefs items;
        while (std::ssize(items) < CardsToPeek && HasCardToTake(play.State.ItemCards, trace, play.State))
        {
            items.push_back(play.State.ItemCards.Deck.Take().value());
            CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Item);
        }
        if (!items.empty())
            co_await KeepOne<KeepPeekedItemCardAction>(play, items, CardChoiceType::Item, HandleExceedHandLimit);
    }
};

/// The hunter takes back an ally that lies face up in the discard pile, and plays it at once.
struct SurprisingReturnEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        const CardRefs allies = TakeDiscardedAllies(play.State);
        if (allies.empty())
            co_return;

        const int kept = co_await KeepOne<KeepPeekedEventCardAction>(play, allies, CardChoiceType::Event,
                                                                     /*handleExceedHandLimit*/ false);
        co_await play.Controller.Perform(InvokeEventCardAction{play.Seat(), kept, EventPlayTriggers::Immediately});
    }

    /// From the back of the pile to its front.
    static CardRefs TakeDiscardedAllies(GameState& state)
    {
        auto allies = Where(state.EventCards.Discard.Cards, [&](EventCardRef event) {
            return event.GetCard(state).Revealed && event.Data(state).IsAlly() && event.Data(state).IsHunterCard();
        });
        std::ranges::reverse(allies);
        for (const EventCardRef ally : allies)
            state.EventCards.RemoveFromDiscard(ally);
        return ToCardRefs(allies);
    }
};
}

void AddDeckEvents(TypeTable& table)
{
    table.AddByClassName<BertramAshcombeEventEffect, MysticResearchEventEffect, DrawEventOnDeckCardEventEffect,
                         PeekItemCardDeckEventEffect, SurprisingReturnEventEffect>();
}
}
