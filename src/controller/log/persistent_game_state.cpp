/*
 * Turns a saved game into JSON text and back; a record that `FromJson` returns has passed
 * `Validate`, while `ToJson` writes without checking.
 */
#include "controller/log/persistent_game_state.h"

#include "controller/question.h"
#include "runtime/archive.h"
#include "runtime/json_text.h"
#include "state/log_markers.h"

namespace Crovask::Core
{
PersistentGameState PersistentGameState::FromJson(std::string_view text)
{
    auto record = ReadJson<PersistentGameState>(text, {.Source = "the saved game"});
    record.Validate();
    return record;
}

std::string PersistentGameState::ToJson() const
{
    return WriteJson(*this);
}

void PersistentGameState::Validate() const
{
    // Both ends of the range count: 0 and 30 pass, -1 and 31 are refused.
    Require<DataError>(SaveVersion >= 0 && SaveVersion <= CurrentSaveVersion,
                       "The saved game is of version {}, and this program plays versions up to {}", SaveVersion,
                       CurrentSaveVersion);
    // An empty log passes, as the loop then has nothing to test.
    for (int index = 0; index < ActionLog.Size(); ++index)
    {
        const ActionPtr& action = ActionLog.Actions()[index].Action;
        // Has to come before the class test, which dereferences the action.
        Require<DataError>(action != nullptr, "Entry {} of the saved game holds no action", index);
        // In a log of five entries the marker is accepted at index 4 only; a log without the
        // marker passes too.
        Require<DataError>(index == ActionLog.Size() - 1 || !IsA<GameOverMarker>(*action),
                           "The saved game goes on after its end at entry {}", index);
    }
}

void PersistentGameState::Describe(Archive& archive)
{
    archive.Type("Crovask.Core.PersistentGameState");
    archive.Required("Config", Config);
    archive.Required("ActionLog", ActionLog);
    archive.Member("MorvaneMarkerNodeIds", MorvaneMarkerNodeIds);
    archive.Member("BuildVersion", BuildVersion);
    archive.Member("SaveVersion", SaveVersion);
    archive.Member("Thumbnail", Thumbnail);
}
}
