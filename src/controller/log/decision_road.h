#pragma once

#include "controller/question.h"
#include "runtime/task.h"
#include "state/fwd.h"
#include "state/game_action.h"

#include <functional>
#include <string_view>
#include <typeinfo>

namespace Crovask::Core
{
namespace GameActions
{
class YesNoChoiceAction;
}

/// A `Question` on its way, with the class of its answer reduced to a test.
struct OpenQuestion
{
    template <typename Answer>
    OpenQuestion(int seat, Question<Answer> question)
        : SeatIndex(seat),
          AnswerClass(&typeid(Answer)),
          IsOfAnswerClass(&IsAnswerOfClass<Answer>),
          Human(std::move(question.human)),
          Computer(std::move(question.computer)),
          IsOffered(std::move(question.isOffered.OfAnyAction)),
          DeclinesAsNobody(question.declinesAsNobody),
          ShowsWaiting(question.showsWaiting)
    {}

    /// Whether the action is the asked seat's and of the right class. It may still not be what was offered.
    bool IsAnsweredBy(const IGameAction& action) const;

    template <typename Answer>
    static bool IsAnswerOfClass(const IGameAction& action)
    {
        // Agreeing to a trade is a kind of yes, but running it as one would start a trade that nobody asked for.
        if constexpr (std::is_same_v<Answer, YesNoChoiceAction>)
            return typeid(action) == typeid(Answer);
        else
            return IsA<Answer>(action);
    }

    /// `NoSeat` for a marker, which the machine with the authority writes.
    int SeatIndex;
    const std::type_info* AnswerClass;
    bool (*IsOfAnswerClass)(const IGameAction&);
    HumanPrompt Human;
    ComputerPrompt Computer;
    std::function<bool(const IGameAction&)> IsOffered;
    bool DeclinesAsNobody;
    bool ShowsWaiting;
    /// Seats that decide at the same time, so that their answers may come first.
    Seats AlsoAsked;
    /// For a step that involves no choice: the only answer there is.
    ActionPtr Expected;
};

/// Whether the action is of a kind that is logged without having been asked for.
bool IsTurnAction(const IGameAction& action);

/// A stretch of the game in which seats act unasked: a hunters' phase, or Morvane's.
/// Both are held in place, as a question's prompts are: every phase of every game makes them, and a replay never calls
/// the first.
struct Turns
{
    /// Called whenever the log has run dry in live play. It may enqueue the next action.
    InlineFunction<Task<>(), 48> whenIdle;
    /// Whether the action that has just run ends the stretch.
    InlineFunction<bool(const IGameAction&), 48> endsWith;
};

/// Every wait of the game for an entry of its log. Rules use it through `GameController::Decide` and its variants.
///
/// An entry is either a turn action, which nobody asked for, or the answer to the one question that is open. Answers
/// that were asked for and left unread are leftovers: they run first, in log order, at the next wait. Anything else
/// means that the log is corrupt.
class DecisionRoad
{
public:
    explicit DecisionRoad(GameController& controller) : _controller(controller) {}

    Task<ActionPtr> Ask(OpenQuestion question);
    /// The answer, checked and claimed as `Ask` would, when the log holds it already, as it does all through a replay;
    /// null when it must be waited for, and when it is refused, which `Ask` then reports.
    ActionPtr AnswerAtHand(const OpenQuestion& question);
    /// Gives the logged action, which on other machines and in a replay is a copy of `expected`.
    Task<ActionPtr> Schedule(ActionPtr expected, bool showsWaiting = true);
    Task<> Perform(ActionPtr expected);

    Task<> RunLeftovers();
    /// Runs the leftovers up to and including this one.
    Task<> RunThrough(ActionPtr leftover);
    ActionPtr NewestLeftover() const;

    /// Runs turn actions, at most one a frame, until one of them ends the stretch or the game.
    Task<> WaitForAction(Turns turns);

    /// The question that is being asked or waited for; null when there is none.
    const OpenQuestion* CurrentQuestion() const { return _question; }
    /// Whether the action would run next if it were logged now: as the awaited answer, or as the next turn action.
    bool IsReadyFor(const IGameAction& action) const;
    /// Whether the action, as the answer to the open question, is one that was offered. True when none is open.
    bool IsOffered(const ActionPtr& answer) const;
    /// Whether the action, logged now, would run next without breaking the game: the offered answer to the open
    /// question, or a turn action while seats take their turns.
    bool WouldTake(const ActionPtr& action) const;
    /// Why the rules refuse the action as the turn that would run next; empty when they allow it, and for an action
    /// that would not be taken as a turn. Asked where `IsReadyFor` holds: in the state that the action would run in.
    std::string_view RefusesAsTurn(const IGameAction& action) const;
    /// `WaitForAction` is between two actions and has no leftover to run.
    bool IsBetweenTurns() const;
    /// Runs a step from outside the flow, which stands still meanwhile. Only when `IsBetweenTurns`.
    Task<> Interject(Step step);

private:
    bool HasLeftovers() const;
    int FirstUnclaimed() const;
    ActionPtr ClaimAnswer(const OpenQuestion& question);
    Task<ActionPtr> AskAndWait(OpenQuestion question);
    Task<ActionPtr> WaitForAnswer(const OpenQuestion& question);
    Task<> FetchTurnAction(const Turns& turns);
    Task<> PutToDecider(const OpenQuestion& question);
    Task<> RestBetweenTurns();
    Task<> NetPump();

    GameController& _controller;
    const OpenQuestion* _question = nullptr;
    /// The entries before this index have been accounted for: the unread ones among them are the leftovers.
    int _claimed = 0;
    /// `WaitForAction` is under way.
    bool _takingTurns = false;
    /// It is waiting for its next frame.
    bool _resting = false;
    bool _interjecting = false;
    bool _interjected = false;
};
}
