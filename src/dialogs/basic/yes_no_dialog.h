#pragma once

#include "dialogs/framework/dialog_question.h"

namespace Crovask::Gameplay
{
/// A question that only its two buttons answer. It needs no game.
class YesNoDialog : public AnimatedDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(YesNoDialogBase)
    CROVASK_PROPERTY(QString, title)

public:
    using AnimatedDialog::AnimatedDialog;

    Task<bool> ShowDialog(const std::string& titleKey, const LocaleParams& titleParams = {})
    {
        return ShowDialogPrelocalised(_localisation->GetText(titleKey, titleParams));
    }

    Task<bool> ShowDialogPrelocalised(std::string title)
    {
        return _question.Ask([title, this] { _title = title; });
    }

    Q_INVOKABLE void Confirm() { _question.Press(true); }
    Q_INVOKABLE void Deny() { _question.Press(false); }
    /// Takes the question back, answered no, even before the dialog has finished opening.
    void Withdraw() { _question.Answer(false); }

private:
    DialogQuestion<bool> _question{*this};
};
}
