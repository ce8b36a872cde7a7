/*
 * Takes a hunter into hospital and out again through the InHospital flag and its dialogs, without
 * walking his piece. Morvane's choice of hospital is an answer that carries an id and changes
 * nothing itself. Leaving reuses the encounter step of an ordinary move, then records the action
 * and passes the turn unless an ambush was chosen.
 */
#include "actions/movement/hospital_actions.h"

#include "actions/shared/checks.h"
#include "actions/shared/turn_end.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "state/events/hunter_events.h"
#include "state/game_state.h"

namespace Crovask::Core::GameActions
{
Task<> MoveToHospitalAction::Execute(GameState& state, GameController& controller)
{
    Player& hunter = state.HunterAt(PlayerIdx);
    hunter.InHospital = true;
    controller.UIDelegate().UpdateAllPlayersAtLocation(hunter.RequireLocation());
    co_await controller.UIDelegate().RunHospitalisedDialog(hunter);
    HunterEvents::OnHospitalVisited(hunter);
}

void MoveToHospitalAction::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
}

SelectHunterHospitalAction::SelectHunterHospitalAction(int playerIdx, int hospitalLocationID)
    : IGameAction(playerIdx), HospitalLocationID(hospitalLocationID)
{}

Task<> SelectHunterHospitalAction::Execute(GameState&, GameController&)
{
    return Task<>::Completed();
}

void SelectHunterHospitalAction::Validate(const GameState& state) const
{
    // The acting seat is Morvane's, not that of the hunter being sent.
    RequireMorvane(PlayerIdx);
    RequirePlace(HospitalLocationID, state);
}

void SelectHunterHospitalAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("HospitalLocationID", HospitalLocationID);
}

// There is no journey, so both ends are -1 and the connection is a default. The overrides of
// Execute, Validate and both string methods never look these ids up, as the base versions would.
MoveFromHospitalAction::MoveFromHospitalAction(int playerIdx) : MoveAction(playerIdx, -1, -1, ConnectionType{}, true) {}

Task<> MoveFromHospitalAction::Execute(GameState& state, GameController& controller)
{
    Player& hunter = state.HunterAt(PlayerIdx);
    hunter.InHospital = false;
    co_await controller.UIDelegate().RunDehospitalisedDialog(hunter);

    // The trail shrinks to the one node where he stands, so no earlier route remains in it.
    hunter.PathFinder.SetTrail({&hunter.RequireLocation()});
    co_await UpdateMorvaneRevealedStateIfRequired(state);
    controller.UIDelegate().UpdateAllPlayersAtLocation(hunter.RequireLocation());
    const bool isEncountering = co_await TryRunEncounter(hunter, state, controller);

    state.RecordPlayerAction(*this, controller.SaveVersion());
    co_await controller.UIDelegate().MoveActionComplete(PlayerIdx, true);
    // After an ambush the turn is not passed from here, whatever the save version.
    if (!isEncountering)
        co_await PassTurnIfFinished(PlayerIdx, state, controller);
}

void MoveFromHospitalAction::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
}

std::string MoveFromHospitalAction::ToString() const
{
    return BaseToString();
}

std::string MoveFromHospitalAction::ToLongString(const GameState&) const
{
    return BaseToString();
}
}
