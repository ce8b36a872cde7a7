/*
 * Builds the table that ties each action class to the name saves use for it. ListActions fills one
 * table, group by group, and IGameAction::Types keeps the result and hands it out, so a class left
 * out of these lists has no entry. Almost every name is the class's short type name behind a
 * common prefix; ClearLairsAction has its whole name written out by hand.
 */
#include "actions/actions.h"
#include "runtime/type_table.h"
#include "state/log_markers.h"

namespace Crovask::Core::GameActions
{
namespace
{
/// Saves name an action by its class, so renaming one breaks them.
template <class... Actions>
void Add(TypeTable& table)
{
    (table.Add<Actions>("Crovask.Core.GameActions." + ShortTypeName(typeid(Actions))), ...);
}

// The grouping is only for the reader: each Add call fills the same table with the same prefix, so
// a class can move to another group without its saved name changing.
TypeTable ListActions()
{
    TypeTable table;
    // The markers go through the same Add as the actions and get the same prefix.
    Add<PhaseConcludedMarker, GameOverMarker, TutorialOverMarker>(table);
    // DiscardTCardAction, the base of the first three, is not listed: it leaves Execute and
    // Validate to the classes derived from it.
    Add<DiscardEventCardAction, DiscardItemCardAction, DiscardRailTicketAction, MorvaneDiscardHunterCardAction,
        InvokeEventCardAction, InvokeEventCardsAction, ReceiveMorvaneEventCardFromDiscardAction, InvokeItemCardAction,
        InvokeItemCardsAction, KeepPeekedEventCardAction, KeepPeekedItemCardAction, RevealEventCardsAction,
        RevealItemCardsAction, SetHunterRevealedCardsAction>(table);
    Add<UpdateEventCardCollectionAction, UpdateItemCardCollectionAction, UpdateRailTicketCardCollectionAction,
        UpdateEncounterCardCollectionAction, UpdateInfluenceAction, UpdateDespairAction,
        UpdatePlayerDebuggingOptionsAction>(table);
    Add<InvokeEncounterCardAction, InvokeEncounterCardsAction, ResolveEffectAgainstSpecificHuntersAction,
        ResolveEffectInLocationAction, SearchAction, SearchOrderedEncountersAction>(table);
    Add<ConvertHideoutToLairAction, MorvaneMoveAction, MorvaneMoveByRoad, MorvaneMoveBySea, MorvanePassPhaseAction,
        MorvaneTakePenalty, MorvaneUsePowerCardAction, MorvanePlaceLocationOnWolfFormAction, PlaceEncounterCardAction,
        DiscardEncounterCardAction, DiscardEncounterCardsAction, MatureOrderedEncountersAction, PlaceRumourTokenAction>(
        table);
    Add<BatsMovementTrigger, MorvaneMoveHunterAction, RemoveBatsTokenAction, MoveToHospitalAction,
        SelectHunterHospitalAction, MoveFromHospitalAction, MoveAction, MoveByRoad, MoveBySea, MoveByRail,
        HunterPlacementAction, MorvanePlacementAction>(table);
    Add<SelectEventCardCityTargetAction, SelectEventCardLocationTargetAction, SelectEventCardPlayerTargetAction,
        SelectCardResolveEffectAction, YesNoChoiceAction, HunterSelectCombatCardAction,
        MorvaneSelectCombatOptionsAction, PlottingSelectCardAction, SelectCombatCardEffectTargetAction,
        CancelCombatAction, BecomeDelayedJoinCombatAction, EscapeAsBatChoiceAction>(table);
    Add<PlaceNodeTokenAction, PlaceConnectionTokenAction, RemoveNodeTokenAction, RemoveConnectionTokenAction>(table);
    Add<TradeAction, TradeRequestAction, ConfirmTradeAction, TradeProposalAction, TradeProposalResponseAction,
        TradeConcludedMarker>(table);
    Add<BecomeDelayedAction, BecomeUndelayedAction, SupplyAction, RestAction, ReserveRailTicketAction, PsychicBond,
        PassAction, DefeatedPassAction>(table);

    // Saves know this one under the computer opponent's namespace.
    table.Add<ClearLairsAction>("Crovask.Core.AI.ClearLairsAction");
    return table;
}
}

const TypeTable& IGameAction::Types()
{
    // Built on the first call and kept until the program ends. C++ lets only one thread initialise
    // a local static, so later calls just return the same table.
    static const TypeTable table = ListActions();
    return table;
}
}
