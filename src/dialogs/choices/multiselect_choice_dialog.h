#pragma once

#include "dialogs/cards/draggable_card_carousel.h"
#include "dialogs/framework/dialog_question.h"

namespace Crovask::Gameplay
{
/// Lets the player move several cards from a carousel into a list of chosen ones.
class MultiselectChoiceDialog : public AnimatedDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MultiselectChoiceDialogBase)
    CROVASK_REQUIRED(Crovask::Gameplay::DraggableCardCarousel*, cardCarousel)
    CROVASK_PROPERTY(QString, title)
    /// Says how many are wanted.
    CROVASK_PROPERTY(QString, hint)
    CROVASK_PROPERTY(QStringList, selectedNames)
    CROVASK_PROPERTY(bool, canSubmit)

public:
    using AnimatedDialog::AnimatedDialog;

    /// Gives the chosen cards, oldest first. A choice beyond `maxSelectable` pushes the oldest out.
    Task<CardList> ShowCardChoiceDialog(CardList cardChoices, std::string titleKey, int minSelectable,
                                        int maxSelectable);

    Q_INVOKABLE void AddFocussedCard();
    Q_INVOKABLE void RemoveSelected(int index);
    Q_INVOKABLE void Submit();

private:
    void ReturnToCarousel(int index);
    void UpdateLists();
    std::string Hint() const;

    DialogQuestion<CardList> _question{*this};
    CardList _cardsInCarousel;
    CardList _selectedItems;
    int _minSelectable = 0;
    int _maxSelectable = 0;
};
}
