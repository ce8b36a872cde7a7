/*
 * Chooses between two timelines when a button is clicked: OnClick asks Condition, which a subclass
 * answers, and hands the chosen timeline to the dialog to play.
 */
#pragma once

#include "engine/services.h"
#include "front_end/screens/shell/menu_dialog.h"

namespace Crovask::FrontEnd
{
class CvkSaveGameUtils;

/// Lets one button lead to either of two screens.
class ConditionalTransitionSwitch : public Engine::Component
{
    Q_OBJECT
    QML_ANONYMOUS
    CROVASK_REQUIRED(Crovask::FrontEnd::Dialog*, dialog)
    CROVASK_REQUIRED(Crovask::Engine::Timeline*, trueTransition)
    CROVASK_REQUIRED(Crovask::Engine::Timeline*, falseTransition)

public:
    Q_INVOKABLE void OnClick() { _dialog->TransitionDialog(Condition() ? trueTransition() : falseTransition()); }

protected:
    // Asked at each click, so the answer may change while the screen is shown.
    virtual bool Condition() const = 0;
};

class SaveFilesPresentConditionalTransitionSwitch : public ConditionalTransitionSwitch
{
    Q_OBJECT
    QML_ELEMENT

protected:
    bool Condition() const override;

private:
    Engine::Injected<CvkSaveGameUtils> _saveGameUtils;
};
}
