#pragma once

#include "dialogs/framework/dialog_question.h"

namespace Crovask::Gameplay
{
/// A notice with one button. It needs no game, and shows its texts as they are, never as markup.
class OKDialog : public AnimatedDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(OKDialogBase)
    CROVASK_PROPERTY(QString, title)
    CROVASK_PROPERTY(QString, description)

public:
    using AnimatedDialog::AnimatedDialog;

    Task<> ShowOkDialog(const std::string& titleKey, const std::string& descriptionKey,
                        const LocaleParams& descriptionParams = {});
    Task<> ShowOkDialog(const std::string& titleKey, const LocaleParam& titleParam, const std::string& descriptionKey,
                        const LocaleParams& descriptionParams = {});
    Task<> ShowOkDialogPrelocalised(std::string title, std::string description);

    /// A notice that stands in for something the player asked to look at, such as a hand with nothing he may see.
    Task<> ShowViewNotice(const std::string& titleKey, const std::string& descriptionKey);
    /// Closes a notice of `ShowViewNotice`, and leaves every other one alone.
    void CloseView();

    Q_INVOKABLE void OkButton() { _question.Press(true); }

private:
    Task<> Show(std::string title, std::string description, bool isView);

    DialogQuestion<bool> _question{*this};
    /// What is on screen only stands in for a look.
    bool _showsView = false;
};
}
