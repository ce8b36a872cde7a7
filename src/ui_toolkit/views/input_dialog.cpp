/*
 * Runs a text prompt as a coroutine that fills the panel, shows it, waits for completion and hides
 * it again. The input handlers only record the answer and mark the dialog completed; the waiting
 * coroutine then plays the closing animation and returns the result.
 */
#include "ui_toolkit/views/input_dialog.h"

#include "runtime/scope_exit.h"

namespace Crovask::UI
{
Task<InputDialog::Answer> InputDialog::RunDialogAsync(Request request)
{
    return Owned([&] { return Converse(std::move(request)); });
}

Task<InputDialog::Answer> InputDialog::Converse(Request request)
{
    // The dialog still counts as completed from its last run, and without this the wait below
    // would end at once.
    Reset();
    _result.reset();
    _answered = false;
    SetTexts(request.Title, request.Placeholder);
    _input->SetText(Engine::ToQString(request.PreviousInput));
    _input->SetCharacterLimit(std::max(0, request.MaxLength));
    _input->ValidateInput = ValidateInput;
    _centre = request.TargetPos ? *request.TargetPos - Engine::StageRect(*this).topLeft() : boundingRect().center();

    SetActive(true);
    // Hides the view however the coroutine ends, also when an exception leaves it.
    const ScopeExit hide([this] { SetActive(false); });
    _input->Select();
    co_await _animator->Trigger("Open");
    co_await WaitUntil([this] { return IsCompleted(); });
    co_await _animator->Trigger("Close");
    co_return _result;
}

void InputDialog::OnSubmit(const QString& text)
{
    // Cancelling on the press already sets this, so a submit that arrives before the release
    // cannot replace the cancellation.
    if (_answered)
        return;
    // The argument counts only when the field itself is empty.
    const std::string entered = (_input->text().isEmpty() ? text : _input->text()).toStdString();
    if (entered.empty())
        return OnExitPressed();
    _result = ProfanityFilter ? ProfanityFilter(entered) : entered;
    _answered = true;
    Close();
}

void InputDialog::OnExitPressed()
{
    Cancel();
    Close();
}

void InputDialog::FocusGained()
{
    // It closes on the release, so that the same press does not also cancel the view behind it.
    ListenForCancel(false, [this] { Cancel(); });
    ListenForCancel(true, [this] { Close(); });
}
}
