#pragma once

#include "cards/card_fwd.h"
#include "dialogs/framework/dialog_question.h"

namespace Crovask::Gameplay
{
/// One button for each option of a card's effect, beside the card.
class ResolveEffectChoiceDialog : public AnimatedDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ResolveEffectChoiceDialogBase)
    CROVASK_PROPERTY(QString, title)
    CROVASK_PROPERTY(QVariant, card)
    /// Each has a `text`, and is `usable` or not.
    CROVASK_PROPERTY(QVariantList, options)

public:
    struct Option
    {
        std::string TextKey;
        bool Enabled = true;
    };

    using AnimatedDialog::AnimatedDialog;

    /// Gives the index of the option pressed, which is always an enabled one.
    Task<int> ShowChoiceDialog(std::vector<Option> choices, std::string titleKey, const Core::ICard& associatedCard);

    Q_INVOKABLE void Choose(int index) { _question.Answer(index); }

private:
    DialogQuestion<int> _question{*this};
};
}
