#pragma once

#include "engine/animation/animator.h"
#include "ui_toolkit/controls/text_field.h"
#include "ui_toolkit/views/dialog.h"

namespace Crovask::UI
{
/// Asks for one line of text. It is hidden between runs.
class InputDialog : public Dialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(InputDialogBase)
    CROVASK_REQUIRED(Crovask::UI::TextField*, input)
    CROVASK_REQUIRED(Crovask::Engine::Animator*, animator)
    /// Of the panel, in the dialog's own coordinates.
    CROVASK_PROPERTY(QPointF, centre)

public:
    using Answer = std::optional<std::string>;

    struct Request
    {
        std::string Title;
        /// Stands above the field.
        std::string Placeholder;
        std::string PreviousInput;
        /// Where on the stage the panel's centre goes. Left out, the middle of the dialog.
        std::optional<QPointF> TargetPos;
        /// 0 or less is no limit.
        int MaxLength = 0;
    };

    using Dialog::Dialog;

    /// Ends when the dialog has closed: with the text, or with none if the player cancelled or entered nothing.
    Task<Answer> RunDialogAsync(Request request);

    /// The first answer of a run stands.
    Q_INVOKABLE void OnSubmit(const QString& text);
    Q_INVOKABLE void OnExitPressed();
    virtual void Cancel() { _answered = true; }

    void FocusGained() override;

    /// Both are optional: the one rewrites the submitted text, the other each typed character.
    std::function<std::string(const std::string&)> ProfanityFilter;
    TextField::Validator ValidateInput;

private:
    Task<Answer> Converse(Request request);

    Answer _result;
    bool _answered = false;
};
}
