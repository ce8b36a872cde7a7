#pragma once

#include "runtime/archive.h"
#include "runtime/task.h"
#include "state/fwd.h"

#include <string>
#include <type_traits>
#include <typeinfo>

namespace Crovask::Core::GameActions
{
/// One entry of a game's log: a rule step or a decision. Executing the log from the seed rebuilds the game.
class IGameAction : public Record, public std::enable_shared_from_this<IGameAction>
{
public:
    /// Every kind of action that a save or a peer may name.
    static const TypeTable& Types();

    /// Throws when the action names something this game lacks. Actions from saves and peers can hold anything.
    virtual void Validate(const GameState& state) const;
    virtual Task<> Execute(GameState& state, GameController& controller) = 0;

    virtual std::string ToString() const { return BaseToString(); }
    /// For the log; it may look up the names of cards and places.
    virtual std::string ToLongString(const GameState& state) const;
    /// The class and the seat, such as "PassAction:1".
    std::string BaseToString() const;

    void Describe(Archive& archive) override;

    /// The position in the log; -1 until the action is enqueued.
    int UID = -1;
    int PlayerIdx;

protected:
    explicit IGameAction(int playerIdx = NoSeat) : PlayerIdx(playerIdx) {}
};

/// The play of one or several cards.
class InvokeAction : public IGameAction
{
public:
    /// The player was offered a play and declined it.
    virtual bool IsCancel() const = 0;

protected:
    explicit InvokeAction(int playerIdx = NoSeat) : IGameAction(playerIdx) {}
};
}

namespace Crovask::Core
{
template <typename Action>
bool IsA(const IGameAction& action)
{
    // A final class has no kinds below it, so the exact type answers; a failed cast walks the whole hierarchy. The
    // rules are linked into each program, never loaded as a library of their own, so a class has one type_info and
    // its address tells it apart: comparing the types' names, as `==` does when they differ, costs a string compare
    // for every entry of a log that is checked.
    if constexpr (std::is_final_v<Action>)
        return &typeid(action) == &typeid(Action);
    else
        return dynamic_cast<const Action*>(&action) != nullptr;
}

template <typename... Actions>
bool IsAnyOf(const IGameAction& action)
{
    return (IsA<Actions>(action) || ...);
}
}
