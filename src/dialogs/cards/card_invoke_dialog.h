#pragma once

#include "cards/card_fwd.h"
#include "dialogs/framework/dialog_question.h"

namespace Crovask::Gameplay
{
/// Shows the card that is being played, opened, until the player has read it.
class CardInvokeDialog : public AnimatedDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CardInvokeDialogBase)
    CROVASK_PROPERTY(QString, title)
    CROVASK_PROPERTY(QVariant, card)

public:
    using AnimatedDialog::AnimatedDialog;

    Task<> ShowCardInvoke(const Core::ICard& card, std::string titleKey, LocaleParams titleParams = {});

    Q_INVOKABLE void OkButton() { _question.Answer(true); }

protected:
    void OnOpened() override;

private:
    DialogQuestion<bool> _question{*this};
};
}
