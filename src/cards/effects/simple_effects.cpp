// Rule steps that ask nobody: each changes one thing, shows a notice or moves the view.

#include "actions/cards/discard_actions.h"
#include "cards/card_rules.h"
#include "cards/effects/advance_influence_effect.h"
#include "cards/shared_rule_types.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/events/player_events.h"
#include "state/game_state.h"

namespace Crovask::Core::Cards::ResolveEffects
{
// Bit flags, so one effect can name several piles: Encounter and Item together are 1 | 8 = 9.
// Event is no pile of its own but both event piles at once, 2 | 4 = 6.
enum class CardTypes
{
    None = 0,
    Encounter = 1,
    HunterEvent = 2,
    MorvaneEvent = 4,
    Item = 8,
    Event = HunterEvent | MorvaneEvent,
};
// The masks further down need operators that a scoped enum does not have by itself.
CROVASK_FLAGS(CardTypes);

namespace
{
struct MorvaneRecoverHealthEffect final : ICardResolveEffect
{
    int Amount = 0;

    Task<> Resolve(Seats, CardRef, GameState& state, GameController&) const override
    {
        // Hands on the task of IncreaseHealth for the caller to await, so this needs no coroutine
        // of its own.
        return state.MorvanePlayer().IncreaseHealth(Amount);
    }

    void Describe(Archive& archive) override { archive.Member("Amount", Amount); }
};

// Hurts the first target or, with AllTargets, each in turn; a player's dialog is awaited before
// the next one is hit.
struct DamageTargetsEffect final : ICardResolveEffect
{
    int Damage = 0;
    bool AllTargets = false;

    Task<> Resolve(Seats targets, CardRef, GameState& state, GameController& controller) const override
    {
        for (const int seat : AllOrFirst(targets, AllTargets))
        {
            Player& player = state.PlayerAt(seat);
            // False means that the damage was prevented. That player gets just the notice, and the
            // loop goes on to the next target.
            if (!co_await player.TakeDamage(Damage))
            {
                co_await controller.UIDelegate().RunDamagePreventedDialog(Damage, player);
                continue;
            }
            co_await controller.UIDelegate().RunDamagedDialog(player);
            // The event names Morvane as the one who dealt the damage, so it is sent for hunters
            // and not when he is hurt himself.
            if (player.IsHunter())
                PlayerEvents::OnPlayerDamageDealt(state.MorvanePlayer(), player, Damage);
        }
    }

    void Describe(Archive& archive) override
    {
        archive.Member("Damage", Damage);
        archive.Member("AllTargets", AllTargets);
    }
};

struct DelayHuntersResolveEffect final : ICardResolveEffect
{
    bool ApplyToSingleHunter = false;

    Task<> Resolve(Seats targets, CardRef, GameState& state, GameController& controller) const override
    {
        // The flag is turned round for AllOrFirst: left at false, it delays every target.
        for (const int seat : AllOrFirst(targets, !ApplyToSingleHunter))
        {
            // Set before the dialog is awaited, so the delay already holds while the notice is
            // open.
            state.PlayerAt(seat).SetDelayed(true);
            co_await controller.UIDelegate().RunBecomeDelayedDialog(seat);
        }
    }

    void Describe(Archive& archive) override { archive.Member("ApplyToSingleHunter", ApplyToSingleHunter); }
};

/// Remembers the ticket discarded in the step before; none, when the hunter had none or declined.
struct CacheLastDiscardedRailTicketEffect final : ICardResolveEffect
{
    Task<> Resolve(Seats, CardRef, GameState& state, GameController& controller) const override
    {
        // Looks at the last processed action alone. If another action is processed between the
        // discard and this step, the cast gives null and the check below fails.
        const auto discard = std::dynamic_pointer_cast<DiscardRailTicketAction>(controller.GetLastProcessedAction());
        Require(discard != nullptr, "CacheLastDiscardedRailTicketEffect must follow the discard of a rail ticket");

        // An empty list becomes NullCardID here and nullopt on the next line, which also clears a
        // ticket remembered earlier. Of several IDs the first is kept.
        const RailTicketRef ticket(discard->CardIds.empty() ? NullCardID : discard->CardIds.front());
        state.EventState.LastRailTicketSelected = ticket.IsNull() ? std::nullopt : std::optional(ticket);
        co_return;
    }
};

// Returns the discard piles named in Cards to their decks, then tells of them all in one notice.
struct ShuffleDiscardIntoDeckEffect final : ICardResolveEffect
{
    CardTypes Cards = CardTypes::None;

    Task<> Resolve(Seats, CardRef cardRef, GameState& state, GameController& controller) const override
    {
        // Pairs a flag with the member function that shuffles its pile, so the test and the log
        // entry are the same for all four.
        const auto shuffle = [&](CardTypes pile, void (GameState::*shuffleIntoDeck)()) {
            if (!HasFlags(Cards, pile))
                return;
            // Logged before the shuffle, with the card that caused it, so the random draws that
            // follow can be traced to their source.
            RNGDebug::Log("ShuffleDiscardIntoDeckEffect performing Shuffle{}DiscardIntoDeck {}:{}", EnumName(pile),
                          cardRef.TypeName(), cardRef.ID);
            (state.*shuffleIntoDeck)();
        };
        // Saves replay this exact order of draws.
        shuffle(CardTypes::Encounter, &GameState::ShuffleEncounterDiscardIntoDeck);
        shuffle(CardTypes::HunterEvent, &GameState::ShuffleHunterEventDiscardIntoDeck);
        shuffle(CardTypes::MorvaneEvent, &GameState::ShuffleMorvaneEventDiscardIntoDeck);
        shuffle(CardTypes::Item, &GameState::ShuffleItemDiscardIntoDeck);

        co_await controller.UIDelegate().RunOkDialog(cardRef.WithoutLocation().GetNameKey(state),
                                                     "ui_discards_shuffled_into_decks", "{cards}", PileNameKeys());
    }

    /// The events of both sides go by one name.
    std::vector<std::string> PileNameKeys() const
    {
        std::vector<std::string> keys;
        // The mask keeps the bits that were really shuffled. Cards of 1 | 2 | 4 = 7 gives two
        // keys, for Encounter and, as 7 & 6 = 6, for Event; with HunterEvent alone, 2 & 6 = 2
        // keeps the name of that side.
        for (const CardTypes deck : {CardTypes::Encounter, CardTypes::Event, CardTypes::Item})
            if (const CardTypes shuffled = Cards & deck; shuffled != CardTypes::None)
                keys.push_back(fmt::format("discard_shuffle_type_{}", EnumName(shuffled)));
        return keys;
    }

    void Describe(Archive& archive) override { archive.Member("Cards", Cards); }
};

// Leaves the game state alone; the work is all done by the view, whose task is returned.
struct ReturnControlToTurnPlayerEffect final : ICardResolveEffect
{
    Task<> Resolve(Seats, CardRef, GameState&, GameController& controller) const override
    {
        return controller.UIDelegate().ReturnControlToTurnPlayer(true);
    }
};

// Shows a notice with fixed text keys from the card's data, and changes nothing in the game.
struct ShowGeneralOkDialogEffect final : ICardResolveEffect
{
    std::string TitleKey;
    std::string DescriptionKey;

    Task<> Resolve(Seats, CardRef, GameState&, GameController& controller) const override
    {
        return controller.UIDelegate().RunOkDialog(TitleKey, DescriptionKey);
    }

    void Describe(Archive& archive) override
    {
        archive.Member("TitleKey", TitleKey);
        archive.Member("DescriptionKey", DescriptionKey);
    }
};

// Unlike the plain notice above, this dialog is about the card that runs the effect, and it is
// given the seat of the first target.
struct ShowSelfInvokedDialogEffect final : ICardResolveEffect
{
    std::string DialogTitleKey;
    bool PassToPlayers = false;

    Task<> Resolve(Seats targets, CardRef cardRef, GameState&, GameController& controller) const override
    {
        return controller.UIDelegate().RunInvokeCardDialog(FirstTarget(targets), cardRef.WithoutLocation(),
                                                           DialogTitleKey, PassToPlayers);
    }

    void Describe(Archive& archive) override
    {
        archive.Member("DialogTitleKey", DialogTitleKey);
        archive.Member("PassToPlayers", PassToPlayers);
    }
};
}

void AddSimpleEffects(TypeTable& table)
{
    // A new effect must be added to this list as well, or the table won't know it by name.
    // AdvanceInfluenceEffect comes from a header of its own; the others are local.
    table.AddByClassName<AdvanceInfluenceEffect, MorvaneRecoverHealthEffect, DamageTargetsEffect,
                         DelayHuntersResolveEffect, CacheLastDiscardedRailTicketEffect, ShuffleDiscardIntoDeckEffect,
                         ReturnControlToTurnPlayerEffect, ShowGeneralOkDialogEffect, ShowSelfInvokedDialogEffect>();
}
}
