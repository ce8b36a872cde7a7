// Where a power card acts when Morvane plays it.

#include "actions/morvane/power_card_actions.h"
#include "actions/replies/choice_replies.h"
#include "ai/ai_delegate.h"
#include "cards/conditions/power_card_restrictions.h"
#include "effects/board_steps.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"
#include "runtime/scheduler.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
using AI::AIDelegate;

/// Only for games of the oldest rules: since then the destination travels with the play of the card.
struct PlaceLocationOnWolfFormPowerCardEffect final : CardEffect
{
    // Shared with WolfFormRestriction, so that the restriction and this effect measure by the same
    // distance.
    static constexpr int WOLF_FORM_MAX_DISTANCE = WolfFormRestriction::MaxDistance;

    Task<> Run(CardPlay play) const override
    {
        // Worked out once, before anyone is asked, so that isOffered judges the answer against the
        // places as they were when the question was put.
        const std::vector<int> destinations = NodeIdsOf(Destinations(play.State));
        const auto askComputer = [&] {
            return AIDelegate::ChooseMorvaneWolfFormLocation(WOLF_FORM_MAX_DISTANCE, play.State, play.Controller);
        };

        co_await play.Controller.Decide<MorvanePlaceLocationOnWolfFormAction>(
            MorvaneSeat, {
                             .human =
                                 [&](IUIDelegate& view) {
                                     return Answer(play, view.MorvaneChooseWolfFormLocation(WOLF_FORM_MAX_DISTANCE));
                                 },
                             .computer = [&] { return Answer(play, Task<const CVKNode*>::FromResult(askComputer())); },
                             .isOffered =
                                 [&](const auto& answer) {
                                     // A NodeID of 0 or less needs no place on the list: with
                                     // destinations 4 and 9, the answers 0 and 9 pass and 5 does
                                     // not. The wolf form card must match in either case.
                                     const bool hides = answer.NodeID <= 0;
                                     return answer.WolfFormID == play.Card.ID &&
                                            (hides || Contains(destinations, answer.NodeID));
                                 },
                         });
    }

    static Task<> Answer(CardPlay play, Task<const CVKNode*> choice)
    {
        const CVKNode* destination = co_await choice;
        // Has to come before the action is built, which reads the ID through this pointer.
        Require(destination != nullptr, "The wolf has nowhere to run");
        co_await play.Controller.EnqueueAction(MorvanePlaceLocationOnWolfFormAction{destination->ID, play.Card.ID});
    }

    /// From the sea the first step is the landing.
    static NodeList Destinations(const GameState& state)
    {
        // On land the roads are searched to the full distance. At sea it is one sea step to a port
        // and at most one road beyond it.
        const Player& morvane = state.MorvanePlayer();
        if (morvane.OnLand())
            return Reach(morvane, ConnectionType::Road, WOLF_FORM_MAX_DISTANCE, state);

        const NodeList ports = Where(Reach(morvane, ConnectionType::Sea, 1, state), &CVKNode::IsLand);
        // A copy, because the loop appends to it while walking the ports, and growing the list
        // being walked would invalidate its iterators. A place next to two ports is listed twice,
        // which makes no difference to Contains.
        NodeList places = ports;
        for (const CVKNode* port : ports)
            std::ranges::copy(state.Pathfinding.GetTraversableGoalNodes(port, 1, ConnectionType::Road),
                              std::back_inserter(places));
        return places;
    }
};

/// The card takes the place of a city on the trail, and whatever lay there is discarded.
struct PlaceMisdirectOnTrailPowerCardEffect final : CardEffect
{
    using Selection = SelectEventCardLocationTargetAction;

    static constexpr std::chrono::milliseconds PauseToLook{670};

    Task<> Run(CardPlay play) const override
    {
        GameState& state = play.State;
        const auto misdirect = play.Card.To<PowerCardRef>("PlaceMisdirectOnTrailPowerCardEffect");
        const auto spaces = Where(state.LocationTrail, [&](const HideoutPtr& space) {
            return MisdirectRestriction::IsMisdirectable(*space, state);
        });
        // With no space to take, the card goes to the back of the location deck, and neither the
        // question nor the extra step of the old rules follows.
        if (spaces.empty())
        {
            state.LocationCards.Deck.AddToBack(misdirect);
            co_return;
        }

        // Saves replay this exact order: the selection runs after the change, so its hash covers it.
        const auto selection = co_await AskForSpace(play, spaces);
        // A trail ID is an index into the trail. Reading the first one relies on isOffered in
        // AskForSpace, which accepts only answers that hold exactly one.
        const HideoutPtr space = state.LocationTrail.at(selection->TrailIDs.front());
        Replace(*space, misdirect, play);
        co_await play.Controller.RunAnswer(selection);
        co_await play.View().UpdateHideout(space);

        // A play of version 11 goes on to the extra step without a pause. One of version 12 has
        // the pause alone, and skips it while the state is preloading.
        if (play.SaveVersion() < 12)
            co_await MoveOn(play);
        else if (!state.Preloading)
            co_await Delay(PauseToLook);
    }

    static Task<std::shared_ptr<Selection>> AskForSpace(CardPlay play, std::vector<HideoutPtr> spaces)
    {
        const std::vector<int> positions = TrailPositionsOf(spaces, play.State);
        // Awaited here instead of handing the task on: the lambdas refer to the play, the spaces
        // and the positions, which live in this coroutine's frame and would be gone if it returned
        // first.
        co_return co_await play.Controller.Ask<Selection>(
            MorvaneSeat,
            {
                .human = [&](IUIDelegate& view) { return view.ChooseEventCardTrailTargets(MorvaneSeat, 1, 1, spaces); },
                .computer =
                    [&] { return AIDelegate::ChooseTrailTargets(MorvaneSeat, 1, spaces, play.State, play.Controller); },
                .isOffered =
                    [&](const Selection& answer) {
                        // The size is tested first, so front() is never called on an empty list.
                        // With positions 0 and 3, the answer {3} passes, while {} and {0, 3} do
                        // not.
                        return answer.TrailIDs.size() == 1 && Contains(positions, answer.TrailIDs.front());
                    },
            });
    }

    /// A rumour token stays.
    static void Replace(Hideout& space, PowerCardRef misdirect, const CardPlay& play)
    {
        // Must come before the reference is overwritten, while the space still holds the card that
        // is to be hidden.
        if (play.SaveVersion() >= 12)
            space.GetLocationCard().Hide();
        space.LocationCardRef = misdirect;

        // The exchange empties the space as it hands the cards over, so they do not lie on the
        // trail and in the discard pile at once.
        play.State.EncounterCards.DiscardAddRange(std::exchange(space.EncounterCards, {}));
        if (const auto combatCard = std::exchange(space.MorvaneCombatCard, std::nullopt))
            play.State.MorvaneCombatCards.DiscardToBack(*combatCard);
        // Comes after the card is swapped, so that the pathfinder works from the changed trail.
        // MoveOn depends on it through CanMoveToNode.
        play.State.ForceUpdateMorvanePathfinderTrail();
    }

    /// Under the old rules Misdirect is his action, and brings a step of its own.
    static Task<> MoveOn(CardPlay play)
    {
        // Read after Replace has changed the trail. With nowhere to go nobody is asked, since
        // isOffered would turn down every answer.
        const std::vector<int> destinations = NodeIdsOf(NextSteps(play.Morvane(), play.State));
        if (destinations.empty())
            co_return;

        const EncounterCardRef noEncounter;
        co_await play.Controller.Decide<MorvaneMoveAction>(
            MorvaneSeat,
            {
                .human =
                    [&](IUIDelegate& view) {
                        return view.CardMorvaneMovement(1, ConnectionType::Road, /*unoccupied*/ false, noEncounter,
                                                        /*recordAction*/ false, /*morvaneExclusiveRoadMode*/ false);
                    },
                .computer =
                    [&] {
                        return AIDelegate::ChooseMorvaneMoveLocation(AIDelegate::RoadAndSea, 1, /*unoccupied*/ false,
                                                                     noEncounter, /*recordAction*/ false, play.State,
                                                                     play.Controller);
                    },
                .isOffered = [&](const MorvaneMoveAction& move) { return Contains(destinations, move.ToLocationId); },
            });
    }

    static NodeList NextSteps(const Player& morvane, const GameState& state)
    {
        // Road and sea steps are joined before the filter, so the pathfinder has its say on both.
        // Duplicates may remain, as the list is only tested for being empty or for holding an ID.
        NodeList places = Reach(morvane, ConnectionType::Road, 1, state);
        std::ranges::copy(Reach(morvane, ConnectionType::Sea, 1, state), std::back_inserter(places));
        return Where(places, [&](const CVKNode* place) { return morvane.PathFinder.CanMoveToNode(place); });
    }
};
}

void AddPowerPlacements(TypeTable& table)
{
    table.AddByClassName<PlaceLocationOnWolfFormPowerCardEffect, PlaceMisdirectOnTrailPowerCardEffect>();
}
}
