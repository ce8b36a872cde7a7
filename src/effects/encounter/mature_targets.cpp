// A maturing encounter has no targets of its own. These steps find it some, and turn its ordinary effects on them.

#include "actions/encounters/encounter_actions.h"
#include "ai/ai_delegate.h"
#include "cards/location_filters.h"
#include "effects/board_steps.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"
#include "effects/encounter/placed_encounter.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
using AI::AIDelegate;

// Has Morvane choose a hunter for this encounter. The result goes through the controller as an
// action in every case, even when there is nobody to choose.
struct ChooseHunterToResolveEncounterAgainstMatureEffect final : CardEffect
{
    /// From save version 15, only the hunters who are where Morvane is.
    bool HuntersOnLocationOnly = false;
    /// Counts only together with `HuntersOnLocationOnly`.
    bool Optional = false;

    void Describe(Archive& archive) override
    {
        archive.Member("HuntersOnLocationOnly", HuntersOnLocationOnly);
        archive.Member("Optional", Optional);
    }

    Task<> Run(CardPlay play) const override
    {
        using Strike = ResolveEffectAgainstSpecificHuntersAction;
        // The location is dropped because the action and the choosers deal with the encounter
        // alone.
        const auto encounter =
            play.Card.WithoutLocation().To<EncounterCardRef>("ChooseHunterToResolveEncounterAgainstMatureEffect");
        // A save of version 14 ignores `HuntersOnLocationOnly` and offers every hunter, even when
        // the card sets it. From version 15 the flag counts.
        const bool hereOnly = HuntersOnLocationOnly && play.SaveVersion() >= 15;
        const PlayerList hunters = HuntersWhere(
            play.State, [&](const Player& hunter) { return !hereOnly || hunter.Location == play.Morvane().Location; });

        // The step after this one may ask whom he chose, so the log says "nobody".
        if (hunters.empty())
            co_return co_await play.Controller.Perform(Strike{MorvaneSeat, encounter.ID, {NoSeat}});

        // The seats of the same hunters, for the computer and for the check of the answer. The
        // callbacks below hold this list by reference, so it has to live until `Decide` has
        // finished.
        const Seats seats = SeatsOf(hunters);
        co_await play.Controller.Decide<Strike>(
            MorvaneSeat,
            {
                .human =
                    [&](IUIDelegate& view) {
                        // Only the narrow choice hands the view the list and `Optional`. In the
                        // wide one the view gets just the encounter, but the answer is still
                        // checked against `seats`.
                        return hereOnly ? view.MorvaneChooseHunterResolveEffects(encounter, hunters, Optional)
                                        : view.MorvaneChooseHunterResolveEffects(encounter);
                    },
                .computer =
                    [&] {
                        return AIDelegate::MorvaneChoiceHunterResolveEffects(encounter, seats, play.State,
                                                                             play.Controller);
                    },
                .isOffered =
                    [&](const Strike& answer) {
                        // `NoSeat` stands for nobody and is not among the offered seats, so it is
                        // taken out before the comparison. An answer of 2 and `NoSeat` is judged
                        // as 2 alone, and one of just `NoSeat` as an empty list.
                        const Seats struck = Where(answer.TargetedPlayerIDs, [](int seat) { return seat != NoSeat; });
                        // An answer that names another encounter is refused, whatever hunter it
                        // picks.
                        return answer.EncounterCardID == encounter.ID && IsPickFrom(struck, seats, 1);
                    },
            });
    }
};

/// Morvane picks among the filtered places where a hunter stands. With none, nothing is asked or logged.
struct ChooseNodeToResolveEncounterOnMatureEffect final : CardEffect
{
    LocationFilterList LocationFilters;
    // Goes to the human's view only. The computer chooses without it.
    std::string SelectPurposeKey;

    void Describe(Archive& archive) override
    {
        archive.Member("LocationFilters", LocationFilters);
        archive.Member("SelectPurposeKey", SelectPurposeKey);
    }

    Task<> Run(CardPlay play) const override
    {
        // The location is needed as well as the encounter, because the search for places starts
        // from where the encounter lay.
        const EncounterAndLocationRef placed = PlacedEncounter(play.Card);
        const EncounterCardRef encounter = placed.Encounter();
        const NodeList places = OccupiedPlacesAround(placed.Location(), play.State);
        if (places.empty())
            co_return;

        // The view, the computer and the check all work from the same `places`, so an answer
        // cannot name a place that was not offered. The callbacks hold it by reference until the
        // choice is made.
        co_await play.Controller.Decide<ResolveEffectInLocationAction>(
            MorvaneSeat,
            {
                .human =
                    [&](IUIDelegate& view) {
                        return view.MorvaneChooseNodeResolveEffects(encounter, places, SelectPurposeKey);
                    },
                .computer =
                    [&] { return AIDelegate::MorvaneChooseNodeResolveEffects(encounter, places, play.Controller); },
                .isOffered =
                    [&](const auto& answer) {
                        return answer.EncounterCardID == encounter.ID &&
                               IsPickFrom(answer.LocationNodeIDs, NodeIdsOf(places), 1);
                    },
            });
    }

    // Works in two passes: the card's filters choose nodes around the start, then those without a
    // hunter are dropped. If the filters leave five places and hunters stand on two of them,
    // Morvane is offered two.
    NodeList OccupiedPlacesAround(LocationCardRef location, const GameState& state) const
    {
        const CVKNode* start = state.Pathfinding.GetNodeFromMetaData(location.GetCard(state).Metadata());
        // Must come before the search, which dereferences `start`. A location that has no node on
        // the map is an error here and not an empty result.
        if (start == nullptr)
            Fail("{} is not on the map", location.ToString());
        return Where(GetFilteredNodes(LocationFilters, *start, state.MorvanePlayer(), state), [&](const CVKNode* node) {
            // A node may have no metadata. It is dropped first, because the question about hunters
            // is put in terms of that metadata.
            return node->MetaData && state.AreAnyHuntersAtLocation(node->MetaData);
        });
    }
};

/// Strikes every hunter in the region where the encounter lay, even one who is defeated or in hospital.
struct RegionWideMatureEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        const EncounterAndLocationRef placed = PlacedEncounter(play.Card);
        const LocationData* place = placed.Location().GetCard(play.State).Metadata();
        const RegionData* region = play.State.Pathfinding.GetRegionContainingNode(place);
        // A place outside every region ends the step without a word. The message further down is
        // for a region that exists but holds no hunter.
        if (!region)
            co_return;

        // All the hunters are gathered first and handed over in one call, so the encounter's
        // ordinary effects see them as one list of targets and not as separate meetings.
        const Seats hunters = HuntersIn(*region, play.State);
        if (hunters.empty())
            co_await play.View().RunOkDialog(play.CardNameKey(), "ui_no_hunters_in_region", "{region}",
                                             {region->GetNameKey()});
        else
            co_await placed.Encounter().Data(play.State).Encounter(hunters, placed, play.State, play.Controller);
    }

    /// In the region's order of places, and by seat within a place.
    static Seats HuntersIn(const RegionData& region, const GameState& state)
    {
        // The order can matter to an effect that takes only the first target, as
        // `BatsEncounterEffect` does from save version 22. If seat 3 stands in the region's first
        // place and seat 1 in its second, the list is 3, 1.
        Seats seats;
        for (const CVKNode* place : state.Pathfinding.AllNodesInRegion(region))
        {
            for (const Player& hunter : state.Hunters())
            {
                // Compares node pointers, so a hunter counts only when his location is this very
                // node of the map.
                if (hunter.Location == place)
                    seats.push_back(hunter.Seat);
            }
        }
        return seats;
    }
};
}

void AddMatureTargets(TypeTable& table)
{
    table.AddByClassName<ChooseHunterToResolveEncounterAgainstMatureEffect, ChooseNodeToResolveEncounterOnMatureEffect,
                         RegionWideMatureEffect>();
}
}
