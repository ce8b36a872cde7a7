/*
 * Puts the outcome of a game on screen as a pending question, which the press for the results
 * answers.
 */
#pragma once

#include "dialogs/framework/dialog_question.h"

namespace Crovask::Gameplay
{
class GameEndDialog : public AnimatedDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GameEndDialogBase)
    CROVASK_PROPERTY(QString, title)
    CROVASK_PROPERTY(QString, description)
    CROVASK_PROPERTY(bool, hunterVictory)

public:
    using AnimatedDialog::AnimatedDialog;

    /// Ends when the player asks for the results.
    Task<> ShowDialog(bool hunterVictory, std::string titleKey, std::string descriptionKey)
    {
        // The keys are captured by value, so the callback does not depend on this call's
        // parameters still existing when it runs.
        return _question.Show([=, this] {
            _hunterVictory = hunterVictory;
            _title = _localisation->GetText(titleKey);
            _description = _localisation->GetText(descriptionKey);
        });
    }

    Q_INVOKABLE void ResultsButton() { _question.Answer(true); }

private:
    DialogQuestion<bool> _question{*this};
};
}
