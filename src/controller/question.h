#pragma once

#include "runtime/task.h"
#include "state/fwd.h"

#include <functional>
#include <type_traits>
#include <typeinfo>

namespace Crovask::Core
{
/// A step that can be put off or repeated. It returns a named coroutine's task and is no coroutine itself.
using Step = std::function<Task<>()>;

/// What sets one decision apart from the next; `GameController::Decide` does the rest.
///
/// The functions are called only while the decision is awaited, so they may refer to the asking coroutine's locals.
template <typename Answer>
struct Question
{
    /// Opens the prompt that enqueues a local human's answer.
    std::function<Task<>(IUIDelegate&)> human{};
    /// Lets the computer enqueue its answer.
    Step computer{};
    /// Whether the answer keeps to what was offered. It is tested before the answer runs, on every machine and in
    /// replays, so it may depend on nothing but the game state. Declines must pass.
    std::function<bool(const Answer&)> isOffered{};
    /// The seat declines by answering as `NoSeat`.
    bool declinesAsNobody = false;
    /// The waiting notice is shown while a remote seat decides.
    bool showsWaiting = true;
};

template <typename Action>
bool IsA(const IGameAction& action)
{
    // A final class has no kinds below it, so the exact type answers; a failed cast walks the whole hierarchy.
    if constexpr (std::is_final_v<Action>)
        return typeid(action) == typeid(Action);
    else
        return dynamic_cast<const Action*>(&action) != nullptr;
}

template <typename... Actions>
bool IsAnyOf(const IGameAction& action)
{
    return (IsA<Actions>(action) || ...);
}
}
