#pragma once

#include "dialogs/framework/animated_dialog.h"

#include <deque>
#include <optional>

namespace Crovask::Gameplay
{
/// The line that says what is being picked on the map. It answers the requests of `UIEvents` one after another.
class InfoPromptDialog : public AnimatedDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(InfoPromptDialogBase)
    CROVASK_PROPERTY(QString, contentText)

public:
    using AnimatedDialog::AnimatedDialog;

protected:
    void OnEnabled() override;

private:
    /// A text to show, or none to close the prompt.
    using Request = std::optional<std::string>;

    void Enqueue(Request request);
    Task<> ProcessRequests();

    std::deque<Request> _requests;
    bool _processing = false;
};
}
