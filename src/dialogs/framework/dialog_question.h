#pragma once

#include "dialogs/framework/animated_dialog.h"
#include "runtime/completion_source.h"
#include "runtime/scope_exit.h"

#include <functional>
#include <optional>

namespace Crovask::Gameplay
{
/// How a dialog hands its answer back. It serves one question at a time: a show that comes while another is pending
/// waits for its turn, each show takes the first answer given, and the asker hears it once the dialog has closed.
template <class TAnswer>
class DialogQuestion
{
public:
    explicit DialogQuestion(AnimatedDialog& dialog) : _dialog(dialog) {}

    /// `present` fills the dialog when this question's turn comes, so it must own what it shows.
    Task<TAnswer> Ask(std::function<void()> present)
    {
        return _dialog.Owned([&] { return AskInTurn(std::move(present)); });
    }

    /// The same, for an asker who only waits.
    Task<> Show(std::function<void()> present)
    {
        return _dialog.Owned([&] { return IgnoreAnswer(AskInTurn(std::move(present))); });
    }

    /// A question is on screen and has not been answered.
    bool IsPending() const { return _answer && !_answer->IsCompleted(); }

    /// Does nothing unless a question is pending.
    void Answer(TAnswer answer)
    {
        if (_answer)
            _answer->Complete(std::move(answer));
    }

    /// A press of the dialog's own buttons: heard only once the dialog has opened, so that the second press of a
    /// double press cannot answer a question that came up in between, such as the notice that hands the device over.
    void Press(TAnswer answer)
    {
        if (_dialog.State == AnimatedDialog::DialogState::Opened)
            Answer(std::move(answer));
    }

    /// Ends with the shows asked for so far.
    Task<> WaitForShows() const { return _lastShow ? _lastShow->Wait() : Task<>::Completed(); }

private:
    Task<TAnswer> AskInTurn(std::function<void()> present)
    {
        Task<> earlierShows = WaitForShows();
        CompletionSource<> thisShow = _lastShow.emplace();
        const ScopeExit letNextIn([&] { thisShow.Complete(); });
        co_await std::move(earlierShows);

        present();
        _answer.emplace();
        _dialog.StartOpening();
        TAnswer answer = co_await _answer->Wait();
        co_await _dialog.CloseDialog();
        co_return answer;
    }

    static Task<> IgnoreAnswer(Task<TAnswer> answer) { co_await std::move(answer); }

    AnimatedDialog& _dialog;
    std::optional<CompletionSource<TAnswer>> _answer;
    std::optional<CompletionSource<>> _lastShow;
};
}
