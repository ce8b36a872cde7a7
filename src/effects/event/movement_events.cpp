// Events that move hunters. Every move is an answer in the log, and a hunter who has nowhere to go is passed over.

#include "actions/cards/discard_actions.h"
#include "actions/movement/bats_actions.h"
#include "actions/movement/move_by_rail.h"
#include "ai/ai_delegate.h"
#include "cards/definitions/rail_ticket_data.h"
#include "effects/board_steps.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"
#include "effects/hunter_steps.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
using AI::AIDelegate;

/// Without `allowedNodes` Morvane is offered whatever the steps reach.
Task<> MorvaneMovesHunter(CardPlay play, MoveOffer offer, int steps, std::optional<NodeList> allowedNodes)
{
    const int seat = offer.Hunter.Seat;
    constexpr bool useRailTicket = false;
    co_await play.Controller.Decide<MorvaneMoveHunterAction>(
        MorvaneSeat,
        {
            .human =
                [&](IUIDelegate& view) {
                    return view.MorvaneMoveHunter(seat, offer.Type, steps, useRailTicket, offer.RecordAction,
                                                  allowedNodes);
                },
            .computer =
                [&] {
                    return AIDelegate::MorvaneMoveHunter(seat, offer.Type, steps, useRailTicket, offer.RecordAction,
                                                         allowedNodes, play.State, play.Controller);
                },
            .isOffered = [&](const auto& answer) { return answer.Movement && offer.Allows(*answer.Movement); },
        });
}

/// What the two plain movement cards say.
struct CardMovement : CardEffect
{
    Core::ConnectionType ConnectionType = ConnectionType::Road;
    /// The ticket that was spent or discarded last gives the distance, in place of `MaxMovement`.
    bool UseRecentRailTicketValues = false;
    int MaxMovement = 0;

    void Describe(Archive& archive) override
    {
        archive.Member("ConnectionType", ConnectionType);
        archive.Member("UseRecentRailTicketValues", UseRecentRailTicketValues);
        archive.Member("MaxMovement", MaxMovement);
    }
};

/// Morvane moves the hunter whose move or search opened the window.
struct MorvaneMoveTargetHunterEventEffect final : CardMovement
{
    bool UsesHunterAction = false;

    void Describe(Archive& archive) override
    {
        CardMovement::Describe(archive);
        archive.Member("UsesHunterAction", UsesHunterAction);
    }

    Task<> Run(CardPlay play) const override
    {
        for (Player* hunter : play.State.EventState.GetEventEffectTargetPlayers())
        {
            // His view may have walked the piece to where he meant to go.
            hunter->SetNode(hunter->Location);

            const int steps = Allowance(play.State);
            const MoveOffer offer{*hunter, ConnectionType,
                                  co_await ReachWhenAsked(play, *hunter, ConnectionType, steps), UsesHunterAction};
            if (!offer.Destinations.empty())
                co_await MorvaneMovesHunter(play, offer, steps, std::nullopt);
        }
    }

    int Allowance(const GameState& state) const
    {
        const EventState& events = state.EventState;
        if (!UseRecentRailTicketValues)
            return MaxMovement;
        if (!events.LastRailTicketSelected)
            return 0;
        const RailTicketData& ticket = events.LastRailTicketSelected->Data(state);
        return events.LastRailTicketTypeUsedWasWhite ? ticket.WhiteNumber : ticket.YellowNumber;
    }
};

/// The card's player moves himself.
struct HunterMoveEventEffect final : CardMovement
{
    Task<> Run(CardPlay play) const override
    {
        if (!UseRecentRailTicketValues)
            co_await MoveByCard(play, ConnectionType, MaxMovement);
        else if (const auto ticket = play.State.EventState.LastRailTicketSelected)
            co_await TravelOn(play, *ticket);
    }

    /// Unlike a card's other moves, this journey is the hunter's action.
    static Task<> TravelOn(CardPlay play, RailTicketRef ticket)
    {
        const int seat = play.Seat();
        const MoveOffer offer{play.Player(), ConnectionType::RailWhite, StationsCovered(play, ticket.Data(play.State)),
                              /*RecordAction*/ true};
        if (offer.Destinations.empty())
            co_return;

        co_await play.Controller.Decide<MoveByRail>(
            seat,
            {
                .human = [&](IUIDelegate& view) { return view.SpecialRailMovementFromDiscardedTicket(seat, ticket); },
                .computer =
                    [&] {
                        return AIDelegate::HunterChooseDiscardedTicketMove(seat, ticket, play.State, play.Controller);
                    },
                .isOffered = [&](const MoveByRail& journey) { return offer.Allows(journey); },
            });
    }

    static NodeList StationsCovered(const CardPlay& play, const RailTicketData& ticket)
    {
        NodeList stations = Reach(play.Player(), ConnectionType::RailYellow, ticket.YellowNumber, play.State);
        std::ranges::copy(play.State.Pathfinding.GetTraversableGoalNodes(play.Player().Location, ticket.WhiteNumber,
                                                                         ConnectionType::RailWhite),
                          std::back_inserter(stations));
        return stations;
    }
};

/// Morvane makes each picked hunter discard a card, and then moves him one step over land or to the shore.
struct VampiricInfluenceEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        for (const Player* hunter : co_await TakePickedHunters(play))
        {
            co_await ForceDiscard(play, *hunter);
            co_await ForceStep(play, *hunter);
        }
    }

    static Task<> ForceDiscard(CardPlay play, const Player& hunter)
    {
        CardRefs cards = HandOf(hunter);
        // What the last hunter's step met on the way may have cost this one cards.
        if (!cards.empty() && co_await RunWaitingAnswers(play.Controller))
            cards = HandOf(hunter);
        if (cards.empty())
            co_return co_await Explain(play, "ui_no_hand_cards_to_discard", hunter);

        // A game resumed here must show the hand before it asks.
        co_await play.Controller.IsGameLoaded();
        co_await play.View().RunRevealCardsDialog(hunter.Seat, cards);
        co_await play.Controller.Decide<MorvaneDiscardHunterCardAction>(
            MorvaneSeat,
            {
                .human = [&](IUIDelegate& view) { return view.MorvaneDiscardHunterCard(hunter.Seat, cards); },
                .computer = [&] { return AIDelegate::MorvaneDiscardHunterCard(hunter.Seat, cards, play.Controller); },
                .isOffered =
                    [&](const auto& answer) {
                        return answer.TargetIdx == hunter.Seat && Contains(cards, CardOf(answer));
                    },
            });
    }

    static CardRefs HandOf(const Player& hunter) { return Joined(hunter.Hand().EventCards, hunter.Hand().ItemCards); }

    static Task<> ForceStep(CardPlay play, const Player& hunter)
    {
        const ConnectionType type = hunter.OnLand() ? ConnectionType::Road : ConnectionType::Sea;
        const NodeList cities = OpenCitiesAround(hunter, play.State);

        // An open railway puts a city on offer, but the move needs at least one that an open road leads to.
        if (Intersect(cities, Reach(hunter, type, 1, play.State)).empty())
            return Explain(play, "ui_no_unblocked_adjacent_cities_move", hunter);
        return MorvaneMovesHunter(play, {hunter, type, cities}, 1, cities);
    }

    static NodeList OpenCitiesAround(const Player& hunter, const GameState& state)
    {
        state.BlockingManager.ApplyBlockersForPlayer(hunter);
        NodeList cities;
        for (const AdjacencyInfo& way : state.Pathfinding.GetAdjacentNodes(hunter.RequireLocation()))
        {
            const CVKNode& city = state.RequireNode(way.ConnectedNodeID);
            if (!way.Blocked && city.IsLand())
                cities.push_back(&city);
        }
        return cities;
    }

    static CardRef CardOf(const MorvaneDiscardHunterCardAction& discard)
    {
        return discard.IsEventCard ? CardRef(EventCardRef(discard.CardID)) : ItemCardRef(discard.CardID);
    }

    static Task<> Explain(const CardPlay& play, std::string descriptionKey, const Player& hunter)
    {
        return play.View().RunOkDialog("card_name_Vampiric Influence", std::move(descriptionKey), "{player}",
                                       {NameKeyOf(hunter)});
    }
};
}

void AddMovementEvents(TypeTable& table)
{
    table.AddByClassName<MorvaneMoveTargetHunterEventEffect, HunterMoveEventEffect, VampiricInfluenceEventEffect>();
}
}
