/*
 * Keeps a game's actions in one growing list and reads them by moving a position through it, so
 * entries already taken stay available for hashes and for looking back. `Enqueue` appends at the
 * end, `Peek` and `Dequeue` work at the position, and `SetHash` fills in an entry's hash by index.
 * `Describe` leaves the position out of the archive.
 */
#include "controller/log/game_action_log.h"

#include "actions/movement/placement_actions.h"
#include "controller/question.h"
#include "runtime/archive.h"
#include "runtime/error.h"

#include <algorithm>

namespace Crovask::Core
{
void GameActionLog::ActionLogEntry::Describe(Archive& archive)
{
    archive.Type("Crovask.Core.GameActionLog+ActionLogEntry");
    archive.Member("ResultingHash", ResultingHash);
    archive.Member("Action", Action);
}

void GameActionLog::Enqueue(ActionPtr action)
{
    _actions.push_back({0, std::move(action)});
}

ActionPtr GameActionLog::Dequeue()
{
    ActionPtr action = Peek();
    // Moves on only after `Peek` has passed its check, so a failed read leaves the position as it
    // was.
    ++_logPosition;
    return action;
}

const ActionPtr& GameActionLog::Peek() const
{
    Require<std::out_of_range>(!IsEmpty(), "No entry of the log is waiting to be read");
    return _actions[_logPosition].Action;
}

std::uint32_t GameActionLog::GetHash(int index) const
{
    return _actions.at(index).ResultingHash;
}

void GameActionLog::SetHash(int index, std::uint32_t hash)
{
    _actions.at(index).ResultingHash = hash;
}

ActionPtr GameActionLog::GetLastAction(int offset) const
{
    // With three entries taken, offset 0 gives index 2 and offset 1 index 3; before the first
    // read, offset 0 gives -1 and so null.
    const int index = _logPosition - 1 + offset;
    return index >= 0 && index < Size() ? _actions[index].Action : nullptr;
}

bool GameActionLog::IsValid() const
{
    return !_actions.empty() &&
           std::ranges::all_of(_actions, [](const auto& entry) { return entry.Action != nullptr; });
}

bool GameActionLog::HasHunterPlacement() const
{
    return std::ranges::any_of(
        _actions, [](const auto& entry) { return entry.Action && IsA<HunterPlacementAction>(*entry.Action); });
}

PostmortemActionLog GameActionLog::CloneForEdit() const&
{
    PostmortemActionLog copy;
    copy.SetActions(_actions);
    return copy;
}

PostmortemActionLog GameActionLog::CloneForEdit() &&
{
    PostmortemActionLog unread;
    unread.SetActions(std::move(_actions));
    return unread;
}

void GameActionLog::Describe(Archive& archive)
{
    archive.Type("Crovask.Core.GameActionLog");
    archive.Member("_actions", _actions);
    archive.WriteOnly("Size", Size());
}

void PostmortemActionLog::SetActions(std::vector<ActionLogEntry> entries)
{
    _actions = std::move(entries);
    // A position kept from a longer list could lie beyond the end of this one.
    _logPosition = 0;
}
}
