#pragma once

#include "state/fwd.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Crovask::Core
{
class PostmortemActionLog;

/// A log, from a save or from other machines, that no game could have written.
class CorruptLogError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Every action of a game in order, each with the state hash that followed it, and how far the game has read.
class GameActionLog
{
public:
    struct ActionLogEntry
    {
        /// 0 until the action has finished.
        std::uint32_t ResultingHash = 0;
        ActionPtr Action;

        void Describe(Archive& archive);
    };

    int Size() const { return static_cast<int>(_actions.size()); }
    /// The number of entries taken so far.
    int LogPosition() const { return _logPosition; }
    /// Nothing is waiting to be read.
    bool IsEmpty() const { return _logPosition == Size(); }
    const std::vector<ActionLogEntry>& Actions() const { return _actions; }

    void Enqueue(ActionPtr action);
    /// Fails when nothing is waiting, as does `Peek`.
    ActionPtr Dequeue();
    const ActionPtr& Peek() const;

    std::uint32_t GetHash(int index) const;
    void SetHash(int index, std::uint32_t hash);

    /// Offset 0 is the entry taken last and 1 the next to be read. Null outside the log.
    ActionPtr GetLastAction(int offset) const;

    /// There are entries, and each holds an action.
    bool IsValid() const;
    bool HasHunterPlacement() const;

    /// An unread copy that shares the actions.
    PostmortemActionLog CloneForEdit() const&;
    /// The same, made of the entries of a log that is no longer needed, without copying them.
    PostmortemActionLog CloneForEdit() &&;

    void Describe(Archive& archive);

protected:
    std::vector<ActionLogEntry> _actions;
    int _logPosition = 0;
};

/// A log outside a running game, where entries may be taken away.
class PostmortemActionLog : public GameActionLog
{
public:
    void SetActions(std::vector<ActionLogEntry> entries);
};
}
