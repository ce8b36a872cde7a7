// A chooser leaves its checked selection unread in the log, for the next effect of the card to take. With nothing to
// choose from it logs an empty selection, and asks nobody.

#include "actions/replies/choice_replies.h"
#include "ai/ai_delegate.h"
#include "cards/effects/choice_effects.h"
#include "effects/board_steps.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
using AI::AIDelegate;

// One bit for each test, so that card data can combine them. A hunter must pass all those that are
// set: `SharedCity` with `Weakened` is 1 + 16 = 17, and asks for both.
enum class ChooseHunterOptions
{
    // With no bit set no test applies, and every hunter is a candidate.
    None = 0,
    SharedCity = 1 << 0,
    RemovableBite = 1 << 1,
    PendingBite = 1 << 2,
    PendingFatalDamage = 1 << 3,
    Weakened = 1 << 4,
    NotDefeated = 1 << 5,
};
CROVASK_FLAGS(ChooseHunterOptions);

struct ChooseHunterEventEffect final : CardEffect
{
    int MaxChoices = 0;
    /// The tests that a hunter must pass to be offered.
    ChooseHunterOptions ChooseOptions = ChooseHunterOptions::None;

    void Describe(Archive& archive) override
    {
        archive.Member("MaxChoices", MaxChoices);
        archive.Member("ChooseOptions", ChooseOptions);
    }

    Task<> Run(CardPlay play) const override
    {
        const int seat = play.Seat();
        // Runs before the check for zero picks, so the lists of threatened hunters are emptied
        // even when nobody can be chosen.
        const PlayerList hunters = TakeCandidates(play);
        const int picks = PicksAvailable(MaxChoices, hunters.size());
        // The empty selection matters to the next effect: `PickedHunters` fails when it finds no
        // selection at all, but accepts one without seats.
        if (picks == 0)
            co_return co_await play.Controller.Schedule(SelectEventCardPlayerTargetAction{seat, {}});

        // Human and computer choose from the same list with the same number of picks, and the
        // answer is checked by seat against that list.
        co_await play.Controller.Ask<SelectEventCardPlayerTargetAction>(
            seat,
            {
                .human =
                    [&](IUIDelegate& view) {
                        return view.ChooseEventCardPlayerTargets(seat, hunters, picks, /*optional*/ false);
                    },
                .computer =
                    [&] { return AIDelegate::ChooseEventCardPlayerTargets(seat, hunters, picks, play.Controller); },
                .isOffered = [&](const auto& answer) { return IsPickFrom(answer.TargetsIdx, SeatsOf(hunters), picks); },
            });
    }

    /// Empties both lists of threatened hunters, whichever tests are set.
    PlayerList TakeCandidates(const CardPlay& play) const
    {
        using enum ChooseHunterOptions;
        // Both lists are consumed once, ahead of the filter. Consuming them inside the predicate,
        // which runs for each hunter, would leave nothing to compare the later hunters with.
        const PlayerList bitten = play.State.EventState.ConsumePendingBittenPlayers();
        const PlayerList dying = play.State.EventState.ConsumePendingFatalDamagePlayers();
        // A test that is not set passes whatever `holds` says. With only `PendingBite` set, a
        // hunter missing from `bitten` gives false || !true and is dropped, while his failed
        // `SharedCity` gives false || !false and does no harm.
        const auto passes = [&](ChooseHunterOptions test, bool holds) {
            return holds || !HasFlags(ChooseOptions, test);
        };

        return HuntersWhere(play.State, [&](const Player& hunter) {
            // A card's player who is among the hunters passes `SharedCity` himself, as his
            // location equals his own. For saves below version 17 the `NotDefeated` test lets
            // defeated hunters through, so a logged answer that names one is still accepted.
            return passes(SharedCity, hunter.Location == play.Player().Location) &&
                   passes(RemovableBite, hunter.HasRemovableBite()) && passes(PendingBite, Contains(bitten, &hunter)) &&
                   passes(PendingFatalDamage, Contains(dying, &hunter)) && passes(Weakened, hunter.IsWeakened()) &&
                   passes(NotDefeated, !hunter.IsDefeated() || play.SaveVersion() < 17);
        });
    }
};

struct ChooseCityEventEffect final : CardEffect
{
    int Choices = 0;
    // Goes to the human's view only; the computer chooses without it.
    std::string SelectPurposeKey;
    /// Not consulted: a city that lies face up on the trail or in a lair is never offered.
    bool ExcludeRevealedCities = false;

    void Describe(Archive& archive) override
    {
        archive.Member("Choices", Choices);
        archive.Member("SelectPurposeKey", SelectPurposeKey);
        archive.Member("ExcludeRevealedCities", ExcludeRevealedCities);
    }

    Task<> Run(CardPlay play) const override
    {
        const int seat = play.Seat();
        // The view and the computer are given these exclusions, not the list of cities. The answer
        // is then checked against `cities`, which is built from the same exclusions, so the two
        // must stay in step.
        const std::vector<const LocationData*> exclusions = RevealedPlaces(play.State);
        const NodeList cities = Where(play.State.Pathfinding.GetAllLandNodes(),
                                      [&](const CVKNode* city) { return !Contains(exclusions, city->MetaData); });
        const int picks = PicksAvailable(Choices, cities.size());
        if (picks == 0)
            co_return co_await play.Controller.Schedule(SelectEventCardCityTargetAction{seat, {}});

        // In a tutorial the computer always names two cities.
        const int most = play.State.Config.GameType == GameConfig::eGameType::Tutorial ? std::max(picks, 2) : picks;
        // Both sides are asked for `picks`, and only the check of the answer uses `most`. In a
        // tutorial with one pick the limit is max(1, 2) = 2, so two cities are accepted; with
        // three picks it stays 3.
        co_await play.Controller.Ask<SelectEventCardCityTargetAction>(
            seat,
            {
                .human =
                    [&](IUIDelegate& view) {
                        return view.ChooseEventCardCityTargets(seat, picks, SelectPurposeKey, exclusions);
                    },
                .computer =
                    [&] {
                        return AIDelegate::HunterChooseEventCardCityTarget(seat, picks, exclusions, play.State,
                                                                           play.Controller);
                    },
                .isOffered = [&](const auto& answer) { return IsPickFrom(answer.NodeIDs, NodeIdsOf(cities), most); },
            });
    }

    static std::vector<const LocationData*> RevealedPlaces(const GameState& state)
    {
        // The second condition drops a revealed hideout that has no location data, which would
        // otherwise put a null among the exclusions.
        const auto showsPlace = [](const HideoutPtr& hideout) {
            return hideout->IsLocationCardRevealed() && hideout->LocationData();
        };
        return Select(Where(TrailAndLairs(state), showsPlace), &Hideout::LocationData);
    }
};

struct ChooseLocationOnTrailEventEffect final : CardEffect
{
    enum class HideoutRestrictions
    {
        None,
        LandOnly,
        SeaOnly,
    };

    // Used only in the human's prompt, and lowered to what can be picked: a minimum of 2 with one
    // space on offer asks for 1.
    int MinChoices = 0;
    int MaxChoices = 0;
    /// Counted from 1, the newest.
    std::vector<int> AllowedTrailSpaces;
    // Applies to power cards too: `SeaOnly` refuses them, while `LandOnly` leaves the decision to
    // `AllowedPowerCards`.
    HideoutRestrictions Restrictions = HideoutRestrictions::None;
    // A space that holds a power card is offered only if the flag of that card is included here.
    AdvancedRules::PowerCards AllowedPowerCards = AdvancedRules::PowerCards::None;
    bool MustHaveHiddenLocation = false;
    bool MustHaveUnrevealedEncounter = false;

    void Describe(Archive& archive) override
    {
        archive.Member("MinChoices", MinChoices);
        archive.Member("MaxChoices", MaxChoices);
        archive.Member("AllowedTrailSpaces", AllowedTrailSpaces);
        archive.Member("Restrictions", Restrictions);
        archive.Member("AllowedPowerCards", AllowedPowerCards);
        archive.Member("MustHaveHiddenLocation", MustHaveHiddenLocation);
        archive.Member("MustHaveUnrevealedEncounter", MustHaveUnrevealedEncounter);
    }

    Task<> Run(CardPlay play) const override
    {
        const int seat = play.Seat();
        // Filtered once, so that the prompt, the computer and the check of the answer all work
        // from the same spaces.
        const auto spaces =
            Where(play.State.LocationTrail, [&](const HideoutPtr& space) { return Offers(space, play.State); });
        const int most = PicksAvailable(MaxChoices, spaces.size());
        if (most == 0)
            co_return co_await play.Controller.Schedule(SelectEventCardLocationTargetAction{seat, {}});

        co_await play.Controller.Ask<SelectEventCardLocationTargetAction>(
            seat,
            {
                .human =
                    [&](IUIDelegate& view) {
                        return view.ChooseEventCardTrailTargets(seat, std::min(MinChoices, most), most, spaces);
                    },
                .computer =
                    [&] { return AIDelegate::ChooseTrailTargets(seat, most, spaces, play.State, play.Controller); },
                .isOffered =
                    [&](const auto& answer) {
                        // The answer names positions on the trail, not hideouts, so the offered
                        // spaces are turned into positions before comparing.
                        return IsPickFrom(answer.TrailIDs, TrailPositionsOf(spaces, play.State), most);
                    },
            });
    }

    bool Offers(const HideoutPtr& space, const GameState& state) const
    {
        const auto isFaceDown = [&](EncounterCardRef encounter) { return !encounter.GetCard(state).Revealed; };
        // `IndexOf` counts from 0 and the card data from 1, hence the + 1: allowed spaces {2, 3}
        // match indexes 1 and 2. An empty list of allowed spaces offers nothing. A space without
        // encounters fails `MustHaveUnrevealedEncounter`, since `any_of` over an empty range is
        // false.
        return Contains(AllowedTrailSpaces, IndexOf(state.LocationTrail, space) + 1) && IsOfAllowedKind(*space) &&
               (!MustHaveHiddenLocation || !space->IsLocationCardRevealed()) &&
               (!MustHaveUnrevealedEncounter || std::ranges::any_of(space->EncounterCards, isFaceDown));
    }

    bool IsOfAllowedKind(const Hideout& space) const
    {
        using enum HideoutRestrictions;
        // A power card settles the matter here, so the location data of such a space is not looked
        // at.
        if (const PowerCard* power = space.GetPowerCard())
            return Restrictions != SeaOnly && HasFlags(AllowedPowerCards, power->PowerData().PowerCardFlag);

        const LocationData* place = space.LocationData();
        // Compares with the opposite restriction: a land place is refused only under `SeaOnly`, a
        // sea place only under `LandOnly`, and `None` refuses neither. A space with no place at
        // all is refused.
        return place && Restrictions != (place->IsLand() ? SeaOnly : LandOnly);
    }
};

/// The hunter whose move or search opened the window picks the option, and bears it.
struct TargetPlayerChooseResolveEffectEventEffect final : ChooseResolveEffect
{
    // The seats passed in are ignored. The base version runs once for each target with that
    // hunter's seat alone, and the qualified call is needed to avoid calling this override again.
    // Without targets nothing is resolved.
    Task<> Resolve(Seats, CardRef cardRef, GameState& state, GameController& controller) const override
    {
        for (const Player* target : state.EventState.GetEventEffectTargetPlayers())
            co_await ChooseResolveEffect::Resolve({target->Seat}, cardRef, state, controller);
    }
};
}

void AddTargetChoosers(TypeTable& table)
{
    table.AddByClassName<ChooseHunterEventEffect, ChooseCityEventEffect, ChooseLocationOnTrailEventEffect,
                         TargetPlayerChooseResolveEffectEventEffect>();
}
}
