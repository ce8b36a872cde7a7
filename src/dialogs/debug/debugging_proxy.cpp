/*
 * Connects the debug widgets, which speak only through events, with the running game. A request to
 * read is answered with a broadcast taken from the runner's current state. A request to edit
 * becomes an action that is injected into the game controller, so nothing here writes to the state
 * directly. `Init` has to come first, as it supplies the runner and makes the subscriptions.
 */
#include "dialogs/debug/debugging_proxy.h"

#include "actions/debug/debug_actions.h"
#include "controller/game_controller_runner.h"
#include "runtime/log.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
using namespace Core;

// Builds the action and offers it to the runner. A refused edit is dropped with a warning: it is
// not kept for a later try, and the widget that asked is not told.
template <class Action, class... Arguments>
void DebuggingProxy::Inject(const Arguments&... arguments)
{
    if (!_runner->InjectActionIntoGameController(std::make_shared<Action>(arguments...)))
        Log::Warning("The game can only be edited between two turns");
}

void DebuggingProxy::Init(GameControllerRunner& runner)
{
    // Only the address is kept, and the handlers read through it, so the runner must outlive these
    // subscriptions.
    _runner = &runner;
    _whileAlive += Events::RequestCurrentPlayerDebugOptions.Subscribe(this, &DebuggingProxy::BroadcastOptions);
    _whileAlive += Events::RequestCurrentGameStateIntegerOption.Subscribe(this, &DebuggingProxy::BroadcastValue);
    _whileAlive += Events::RequestCurrentGameStateCardCollection.Subscribe(this, &DebuggingProxy::BroadcastCollection);
    _whileAlive += Events::RequestGameStateIntegerOptionUpdate.Subscribe(this, &DebuggingProxy::UpdateValue);
    _whileAlive +=
        Events::RequestCurrentGameStateCardCollectionUpdate.Subscribe(this, &DebuggingProxy::UpdateCollection);
    _whileAlive += Events::RequestPlayerDebuggingOptionsUpdate.Subscribe(
        [this](Events::Options option, bool apply) { Inject<UpdatePlayerDebuggingOptionsAction>(option, apply); });
}

void DebuggingProxy::BroadcastOptions() const
{
    Events::OnBroadcastCurrentPlayerDebugOptions(_runner->State().Config.DebugConfig.PlayerDebug);
}

int DebuggingProxy::ValueOf(Events::IntegerOption option) const
{
    // Every option but Influence reads Despair, so a further enumerator would need a case of its
    // own.
    return option == Events::IntegerOption::Influence ? _runner->State().Influence : _runner->State().Despair;
}

void DebuggingProxy::BroadcastValue(Events::IntegerOption option) const
{
    Events::OnBroadcastCurrentGameStateIntegerOption(option, ValueOf(option));
}

void DebuggingProxy::UpdateValue(Events::IntegerOption option, int value)
{
    switch (option)
    {
        using enum Events::IntegerOption;
    // The widget sends the value it wants, but the action takes a difference. With an influence of
    // 3, a wish for 5 gives 2, and a wish for 1 gives -2.
    case Influence: return Inject<UpdateInfluenceAction>(value - ValueOf(option));
    case Despair: return Inject<UpdateDespairAction>(value - ValueOf(option));
    }
}

void DebuggingProxy::BroadcastCollection(Events::Collection collection) const
{
    using Pile = Events::Collection;
    const GameState& game = _runner->State();
    // The collections differ in type, so each has its own broadcast. A number that matches no case
    // gets no answer.
    switch (collection)
    {
    case Pile::Events: return Events::OnBroadcastCurrentGameStateEventCardCollection(collection, game.EventCards);
    case Pile::Items: return Events::OnBroadcastCurrentGameStateItemCardCollection(collection, game.ItemCards);
    case Pile::RailTickets:
        return Events::OnBroadcastCurrentGameStateRailTicketCollection(collection, game.RailTickets);
    case Pile::Encounters:
        return Events::OnBroadcastCurrentGameStateEncounterCardCollection(collection, game.EncounterCards);
    }
}

void DebuggingProxy::UpdateCollection(Events::Collection collection, const Events::AddedCards& added,
                                      const CardRefs& removed)
{
    using Pile = Events::Collection;
    // Additions and removals travel in one action, so the game takes or refuses them together.
    switch (collection)
    {
    case Pile::Events: return Inject<UpdateEventCardCollectionAction>(added, removed);
    case Pile::Items: return Inject<UpdateItemCardCollectionAction>(added, removed);
    case Pile::RailTickets: return Inject<UpdateRailTicketCardCollectionAction>(added, removed);
    case Pile::Encounters: return Inject<UpdateEncounterCardCollectionAction>(added, removed);
    }
}
}
