#pragma once

#include "runtime/inline_function.h"
#include "runtime/task.h"
#include "state/fwd.h"
#include "state/game_action.h"

#include <concepts>
#include <functional>
#include <type_traits>

namespace Crovask::Core
{
/// A step that can be put off or repeated. It returns a named coroutine's task and is no coroutine itself.
using Step = std::function<Task<>()>;

/// How a question asks its seat, held in place: every question the rules ask makes both, and a replay calls neither,
/// so they must cost no allocation. There is room for six references; a prompt that captures more does not compile.
using HumanPrompt = InlineFunction<Task<>(IUIDelegate&), 48>;
using ComputerPrompt = InlineFunction<Task<>(), 48>;

/// A test of an answer of one class, held as a test of any action, which the question that is opened takes as it is.
/// Wrapping a test of the answer's class in a test of any action there took a second allocation for every question.
template <typename Answer>
struct AnswerTest
{
    AnswerTest() = default;

    template <std::invocable<const Answer&> Test>
        requires(!std::same_as<std::remove_cvref_t<Test>, AnswerTest>)
    // Not explicit: a question is written with a lambda in its place.
    AnswerTest(Test test)
        : OfAnyAction(
              [test = std::move(test)](const IGameAction& answer) { return test(static_cast<const Answer&>(answer)); })
    {}

    /// Empty when every answer of the class passes.
    std::function<bool(const IGameAction&)> OfAnyAction;
};

/// What sets one decision apart from the next; `GameController::Decide` does the rest.
///
/// The functions are called only while the decision is awaited, so they may refer to the asking coroutine's locals.
template <typename Answer>
struct Question
{
    /// Opens the prompt that enqueues a local human's answer.
    HumanPrompt human{};
    /// Lets the computer enqueue its answer.
    ComputerPrompt computer{};
    /// Whether the answer keeps to what was offered. It is tested before the answer runs, on every machine and in
    /// replays, so it may depend on nothing but the game state. Declines must pass.
    AnswerTest<Answer> isOffered{};
    /// The seat declines by answering as `NoSeat`.
    bool declinesAsNobody = false;
    /// The waiting notice is shown while a remote seat decides.
    bool showsWaiting = true;
};
}
