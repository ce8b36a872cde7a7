/*
 * Answers whether a card, or a group of its rule steps, may be used now, by looking at the player,
 * the map, the cards in play, the combat or the trail. Most conditions derive from
 * `StateCondition`, which cuts the question down to the player and the game; those that need the
 * tested card or the save version implement the full interface. They only read the game and keep
 * no results, so one record can serve many games. `Describe` fills their settings from card data,
 * and the type table at the end makes them available to it.
 */
#include "cards/conditions/usable_conditions.h"

#include "controller/game_controller.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Core::Cards
{
namespace
{
using std::ranges::all_of;
using std::ranges::any_of;

/// A condition that asks only about the player and the game.
struct StateCondition : ICardIsUsableCondition
{
    // Marked final so that derived conditions can only override `Holds`. One that needs the card
    // or the controller has to derive from `ICardIsUsableCondition` instead.
    bool ConditionMet(const Player& player, CardRef, const GameState& state, const GameController&) const final
    {
        return Holds(player, state);
    }

    virtual bool Holds(const Player& player, const GameState& state) const = 0;
};

// The game as a whole.

struct ConstantBoolUsableCondition final : StateCondition
{
    bool Value = false;

    bool Holds(const Player&, const GameState&) const override { return Value; }
    void Describe(Archive& archive) override { archive.Member("Value", Value); }
};

/// Lets a card keep its old condition in games saved before the rule changed.
struct DeprecatedUsableCondition final : ICardIsUsableCondition
{
    int SaveVersionCutoff = 0;
    std::unique_ptr<ICardIsUsableCondition> PreSaveCutoffUsableCondition;
    std::unique_ptr<ICardIsUsableCondition> PostSaveCutoffUsableCondition;

    bool ConditionMet(const Player& player, CardRef context, const GameState& state,
                      const GameController& controller) const override
    {
        // Versions below the cutoff use the old condition and the cutoff itself the new one: with
        // a cutoff of 12, version 11 takes the first and version 12 the second. The reference
        // avoids copying a `unique_ptr`, which is not possible.
        const auto& condition =
            controller.SaveVersion() < SaveVersionCutoff ? PreSaveCutoffUsableCondition : PostSaveCutoffUsableCondition;
        // The context is passed on unchanged, so a nested condition about the card itself still
        // sees the right card.
        return condition->ConditionMet(player, context, state, controller);
    }

    void Describe(Archive& archive) override
    {
        archive.Member("SaveVersionCutoff", SaveVersionCutoff);
        archive.Member("PreSaveCutoffUsableCondition", PreSaveCutoffUsableCondition);
        archive.Member("PostSaveCutoffUsableCondition", PostSaveCutoffUsableCondition);
        // `ConditionMet` uses the chosen side without a null test, and which side that is depends
        // on the saved game, so both must be present.
        if (!PreSaveCutoffUsableCondition || !PostSaveCutoffUsableCondition)
            archive.Refuse("needs a condition for either side of the cutoff");
    }
};

struct IsPhaseUsableCondition final : StateCondition
{
    TimePhase RequiredPhase = TimePhase::Dawn;

    bool Holds(const Player&, const GameState& state) const override { return state.Turn.Phase == RequiredPhase; }
    void Describe(Archive& archive) override { archive.Member("RequiredPhase", RequiredPhase); }
};

struct HideCardEnabledUsableCondition final : StateCondition
{
    bool IsEnabled = false;

    bool Holds(const Player&, const GameState& state) const override
    {
        // Comparing with `IsEnabled` serves both wishes: true asks for a game with the Hide card,
        // false for a game without it.
        return HasFlags(state.Config.AdvancedRules.PowerCardsConfig, PowerCardFlags::Hide) == IsEnabled;
    }

    void Describe(Archive& archive) override { archive.Member("IsEnabled", IsEnabled); }
};

struct TokenExistsUsableCondition final : StateCondition
{
    TokenType Token = TokenType::None;

    bool Holds(const Player&, const GameState& state) const override
    {
        // Generic so that the same test can run over the tokens on nodes and those on connections.
        // A single token of the type anywhere on the map is enough.
        const auto isOfType = [this](const auto& token) { return token->Type() == Token; };
        return any_of(state.BlockingManager.NodeBlockers(), isOfType) ||
               any_of(state.BlockingManager.ConnectionBlockers(), isOfType);
    }

    void Describe(Archive& archive) override { archive.Member("Token", Token); }
};

// The player.

struct NotWeakenedUsableCondition final : StateCondition
{
    bool Holds(const Player& player, const GameState&) const override { return !player.IsWeakened(); }
};

struct SelfPendingBiteUsableCondition final : StateCondition
{
    bool Holds(const Player& player, const GameState& state) const override
    {
        // Concerns only the player who would use the card; a bite pending for another hunter does
        // not count.
        return state.EventState.PendingBittenContainsPlayer(player);
    }
};

struct SelfPendingFatalDamageUsableCondition final : StateCondition
{
    bool Holds(const Player& player, const GameState& state) const override
    {
        return state.EventState.PendingFatalDamageContainsPlayer(player);
    }
};

struct HunterHasAllItemsUsableCondition final : StateCondition
{
    std::vector<const ItemCardData*> RequiredItems;

    bool Holds(const Player& player, const GameState& state) const override
    {
        // Each required item is looked for on its own, so listing one item twice still needs only
        // one copy in hand. An empty list always holds.
        return all_of(RequiredItems, [&](const ItemCardData* required) {
            // Definitions are compared by address: every copy of a card shares one, so it does not
            // matter which copy he holds.
            return any_of(player.Hand().ItemCards, [&](ItemCardRef card) { return &card.Data(state) == required; });
        });
    }

    void Describe(Archive& archive) override { archive.Member("RequiredItems", RequiredItems); }
};

struct CanMoveByRailUsableCondition final : StateCondition
{
    bool Holds(const Player& player, const GameState& state) const override
    {
        return state.CanPlayerMoveByRail(player);
    }
};

struct CanMoveByRoadUsableCondition final : StateCondition
{
    bool Holds(const Player& player, const GameState& state) const override
    {
        return state.CanPlayerMoveByRoad(player);
    }
};

struct CanMoveBySeaUsableCondition final : StateCondition
{
    bool Holds(const Player& player, const GameState& state) const override { return state.CanPlayerMoveBySea(player); }
};

struct IsInSeaOrPortUsableCondition final : StateCondition
{
    bool Holds(const Player& player, const GameState&) const override
    {
        const CVKNode* node = player.PathFinder.GetNode();
        // Both the node and its `MetaData` may be null, and either one makes the condition false.
        // The order of the tests matters, as each guards the next.
        return node && node->MetaData && (node->IsOcean() || node->MetaData->HasPort);
    }
};

// Needs a second hunter, neither defeated nor in hospital, on the same land node as the player.
// Two hunters who share a sea zone do not meet it.
struct InCityWithHunterUsableCondition final : StateCondition
{
    bool HunterBiteCountAboveMinimum = false;

    bool Holds(const Player& player, const GameState& state) const override
    {
        const CVKNode* city = player.PathFinder.GetNode();
        return city && city->IsLand() && any_of(state.Hunters(), [&](const Player& other) {
                   // The player is left out by address, so `player` has to be the game's own
                   // object; a copy would find itself as company.
                   return &other != &player && !other.IsDefeated() && !other.InHospital &&
                          other.PathFinder.GetNode() == city &&
                          (!HunterBiteCountAboveMinimum || other.HasRemovableBite());
               });
    }

    void Describe(Archive& archive) override
    {
        archive.Member("HunterBiteCountAboveMinimum", HunterBiteCountAboveMinimum);
    }
};

// Cards in play.

struct AllyIsInPlayUsableCondition final : StateCondition
{
    bool HunterAllyRequired = false;
    bool MorvaneAllyRequired = false;

    bool Holds(const Player&, const GameState& state) const override
    {
        // With both flags set, an ally on either side is enough. With neither set the condition
        // never holds.
        return (HunterAllyRequired && state.HunterAlly) || (MorvaneAllyRequired && state.MorvaneAlly);
    }

    void Describe(Archive& archive) override
    {
        archive.Member("HunterAllyRequired", HunterAllyRequired);
        archive.Member("MorvaneAllyRequired", MorvaneAllyRequired);
    }
};

struct EventDiscardContainsAllyUsableCondition final : StateCondition
{
    bool IncludeHunterAllies = false;
    bool IncludeMorvaneAllies = false;
    bool MustBeRevealed = false;

    bool Holds(const Player&, const GameState& state) const override
    {
        return any_of(state.EventCards.Discard, [&](EventCardRef ref) {
            const EventCard& card = ref.GetCard(state);
            // The card's side chooses which flag counts: with only `IncludeHunterAllies` set, a
            // discarded ally of Morvane is passed over, even if it is face up.
            const bool isIncluded = card.Data().IsHunterCard() ? IncludeHunterAllies : IncludeMorvaneAllies;
            // With `MustBeRevealed` unset, allies lying face down count as well.
            return isIncluded && card.Data().IsAlly() && (!MustBeRevealed || card.Revealed);
        });
    }

    void Describe(Archive& archive) override
    {
        archive.Member("IncludeHunterAllies", IncludeHunterAllies);
        archive.Member("IncludeMorvaneAllies", IncludeMorvaneAllies);
        archive.Member("MustBeRevealed", MustBeRevealed);
    }
};

// Asks about this very card, not about another copy of it. The context must be an event card; any
// other kind fails with the name given below.
struct SelfIsInPlayUsableCondition final : ICardIsUsableCondition
{
    bool ConditionMet(const Player&, CardRef context, const GameState& state, const GameController&) const override
    {
        const auto card = context.To<EventCardRef>("SelfIsInPlayUsableCondition");
        const EventCardData& data = card.Data(state);
        // Allies are kept in a slot for each side and other events in the list of cards in play,
        // so the kind of card decides where to look.
        if (!data.IsAlly())
            return state.EventState.InPlayCardsContainsCard(card);
        return card == (data.IsMorvaneCard() ? state.MorvaneAlly : state.HunterAlly);
    }
};

// Combat.

struct InCombatUsableCondition final : StateCondition
{
    bool Holds(const Player&, const GameState& state) const override { return state.CombatState.InCombat; }
};

struct MorvaneInCombatUsableCondition final : StateCondition
{
    // Tells Morvane's own fight from one that a vampire card fights. Whether there is a fight at
    // all is left to `InCombatUsableCondition`.
    bool Holds(const Player&, const GameState& state) const override { return !state.CombatState.HasVampireInCombat(); }
};

struct MorvaneCanEscapeUsableCondition final : StateCondition
{
    bool Holds(const Player&, const GameState& state) const override { return HasFoughtEnoughToEscape(state); }
};

struct VampireNotDefeatedUsableCondition final : StateCondition
{
    bool Holds(const Player&, const GameState& state) const override
    {
        const auto& vampire = state.CombatState.VampireInCombat;
        // Checks whoever is fighting: the vampire if one is set, otherwise Morvane. The reference
        // must name a vampire card, as its health is read without a null test. Health of exactly 0
        // counts as defeated.
        return (vampire ? vampire->GetVampireCard(state)->Health : state.MorvanePlayer().Health()) > 0;
    }
};

// The trail.

struct EncounterOnTrailUsableCondition final : StateCondition
{
    bool IsHidden = false;

    bool Holds(const Player&, const GameState& state) const override
    {
        // `IsHidden` narrows the search rather than turning it round: unset, every encounter
        // counts, and set, only those not yet revealed. A trail whose encounters all lie face up
        // holds in the first case and not in the second.
        const auto counts = [&](EncounterCardRef card) { return !IsHidden || !card.GetCard(state).Revealed; };
        return any_of(state.LocationTrail,
                      [&](const HideoutPtr& hideout) { return any_of(hideout->EncounterCards, counts); });
    }

    void Describe(Archive& archive) override { archive.Member("IsHidden", IsHidden); }
};

struct SeaLocationOnTrailUsableCondition final : StateCondition
{
    enum class CardState
    {
        // Means that the facing of the card does not matter.
        None,
        Revealed,
        Hidden,
    };

    CardState AnyLocationCardState = CardState::None;

    bool Holds(const Player&, const GameState& state) const override
    {
        return any_of(state.LocationTrail, [this](const HideoutPtr& hideout) {
            const LocationData* location = hideout->LocationData();
            const CardState actual = hideout->IsLocationCardRevealed() ? CardState::Revealed : CardState::Hidden;
            // `location` can be null, so it is tested before it is read. The facing comes from the
            // hideout and can be worked out above without it.
            return location && location->IsOcean() &&
                   (AnyLocationCardState == CardState::None || AnyLocationCardState == actual);
        });
    }

    void Describe(Archive& archive) override { archive.Member("AnyLocationCardState", AnyLocationCardState); }
};

// Tests chosen spaces of the trail for the facing of their card and for what it is. Both tests
// must pass on the same space; `ResolveConditionOptions` then decides whether one such space is
// enough or all of them must pass.
struct HideoutOnTrailUsableCondition final : StateCondition
{
    enum class ConditionOptions
    {
        Any,
        All,
    };

    enum class HideoutOnTrailOptions
    {
        Exists,
        Hidden,
        Revealed,
    };

    enum class LocationOnHideoutOptions
    {
        Any,
        LandOnly,
        SeaOnly,
    };

    /// Counted from 1, the newest.
    std::vector<int> RequiredTrailSpaces;
    ConditionOptions ResolveConditionOptions = ConditionOptions::Any;
    HideoutOnTrailOptions OnTrailOptions = HideoutOnTrailOptions::Exists;
    LocationOnHideoutOptions OnHideoutOptions = LocationOnHideoutOptions::Any;
    // Power cards that may lie on a tested space. Location cards are not measured against it.
    PowerCardFlags AllowedPowerCards = PowerCardFlags::None;

    bool Holds(const Player&, const GameState& state) const override
    {
        const auto passes = [&](int space) {
            // A space beyond the end of the trail fails instead of being skipped. With spaces 1
            // and 5 required and a trail of 4, `All` is therefore false, while `Any` still depends
            // on space 1.
            if (space < 1 || space > std::ssize(state.LocationTrail))
                return false;
            // Spaces count from 1 and the trail from 0, so space 1 is element 0. The range test
            // above keeps the index valid.
            const Hideout& hideout = *state.LocationTrail[static_cast<std::size_t>(space - 1)];
            return IsFacingAsRequired(hideout.GetLocationCard()) && IsOfRequiredKind(hideout);
        };
        // An empty list of spaces gives true for `All` and false for `Any`.
        return ResolveConditionOptions == ConditionOptions::All ? all_of(RequiredTrailSpaces, passes)
                                                                : any_of(RequiredTrailSpaces, passes);
    }

    /// A power card that can never be revealed counts as revealed already.
    bool IsFacingAsRequired(const LocationCard& card) const
    {
        // `Exists` skips the facing. `Hidden` wants a card that can still be revealed, and
        // `Revealed` one that cannot, so a single comparison covers both.
        return OnTrailOptions == HideoutOnTrailOptions::Exists ||
               card.Revealable() == (OnTrailOptions == HideoutOnTrailOptions::Hidden);
    }

    bool IsOfRequiredKind(const Hideout& hideout) const
    {
        const bool wantsSea = OnHideoutOptions == LocationOnHideoutOptions::SeaOnly;
        // A power card is judged by its flag alone and not by the place beneath it. `SeaOnly`
        // rules it out, while `Any` and `LandOnly` treat it alike.
        if (const PowerCard* power = hideout.GetPowerCard())
            return !wantsSea && HasFlags(AllowedPowerCards, power->PowerData().PowerCardFlag);
        const LocationData* location = hideout.LocationData();
        // Only `LandOnly` and `SeaOnly` reach the comparison: `wantsSea` is false for the first,
        // which accepts land, and true for the second, which accepts ocean. A hideout with neither
        // a power card nor a location fails.
        return location && (OnHideoutOptions == LocationOnHideoutOptions::Any || location->IsOcean() == wantsSea);
    }

    void Describe(Archive& archive) override
    {
        archive.Member("RequiredTrailSpaces", RequiredTrailSpaces);
        archive.Member("ResolveConditionOptions", ResolveConditionOptions);
        archive.Member("OnTrailOptions", OnTrailOptions);
        archive.Member("OnHideoutOptions", OnHideoutOptions);
        archive.Member("AllowedPowerCards", AllowedPowerCards);
    }
};
}

// The two limits are compared differently. A vampire may leave on reaching its fixed minimum,
// while Morvane must have played more cards than `Despair`: at 2 he needs 3, and at 0 a single
// card will do.
bool HasFoughtEnoughToEscape(const GameState& state)
{
    // `std::ssize` gives a signed count, so the comparisons do not mix signed and unsigned
    // numbers.
    const auto played = std::ssize(state.CombatState.MorvanePlayedCombatCards);
    return state.CombatState.HasVampireInCombat() ? played >= GameConfig::VAMPIRE_MINIMUM_COMBAT_CARD_COUNT_ESCAPE
                                                  : played > state.Despair;
}

bool IsPlayerUsableCondition::ConditionMet(const Player& player, CardRef, const GameState&, const GameController&) const
{
    // Characters are told apart by the address of their sheet, so the list must point to the same
    // definitions that the players use. An empty list admits nobody.
    return Contains(AllowedPlayers, &player.CharacterSheetData());
}

void IsPlayerUsableCondition::Describe(Archive& archive)
{
    archive.Member("AllowedPlayers", AllowedPlayers);
}

bool SelfDataIsInPlayUsableCondition::ConditionMet(const Player&, CardRef context, const GameState& state,
                                                   const GameController&) const
{
    const EventCardData& data = context.To<EventCardRef>("SelfDataIsInPlayUsableCondition").Data(state);
    // Searches by the card's definition, so another copy of the same card counts too, unlike in
    // `SelfIsInPlayUsableCondition`. The comparison with `Inverted` flips the answer: if the
    // definition is tracked, the result is true when `Inverted` is false and false when it is
    // true.
    return state.EventState.TrackedInPlayCardsContainsCardData(data) != Inverted;
}

void SelfDataIsInPlayUsableCondition::Describe(Archive& archive)
{
    archive.Member("Inverted", Inverted);
}

const TypeTable& ICardIsUsableCondition::Types()
{
    // Built once, on the first call. Most conditions here are visible only in this file, so a new
    // one cannot be used by card data until it is added to one of the groups below.
    static const TypeTable types = [] {
        TypeTable table;
        table.AddByClassName<ConstantBoolUsableCondition, DeprecatedUsableCondition, IsPhaseUsableCondition,
                             HideCardEnabledUsableCondition, TokenExistsUsableCondition>();
        table.AddByClassName<IsPlayerUsableCondition, NotWeakenedUsableCondition, SelfPendingBiteUsableCondition,
                             SelfPendingFatalDamageUsableCondition, HunterHasAllItemsUsableCondition,
                             CanMoveByRailUsableCondition, CanMoveByRoadUsableCondition, CanMoveBySeaUsableCondition,
                             IsInSeaOrPortUsableCondition, InCityWithHunterUsableCondition>();
        table.AddByClassName<AllyIsInPlayUsableCondition, EventDiscardContainsAllyUsableCondition,
                             SelfIsInPlayUsableCondition, SelfDataIsInPlayUsableCondition>();
        table.AddByClassName<InCombatUsableCondition, MorvaneInCombatUsableCondition, MorvaneCanEscapeUsableCondition,
                             VampireNotDefeatedUsableCondition>();
        table.AddByClassName<EncounterOnTrailUsableCondition, SeaLocationOnTrailUsableCondition,
                             HideoutOnTrailUsableCondition>();
        return table;
    }();
    return types;
}
}
