#pragma once

#include "dialogs/cards/draggable_card_carousel.h"
#include "dialogs/framework/dialog_question.h"

namespace Crovask::Gameplay
{
/// Shows cards in a carousel, to be looked at or for one to be chosen. It needs no game.
class CardCarouselDialog : public AnimatedDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CardCarouselDialogBase)
    CROVASK_REQUIRED(Crovask::Gameplay::DraggableCardCarousel*, cardCarousel)
    CROVASK_PROPERTY(QString, title)
    CROVASK_PROPERTY(bool, canCancel)
    CROVASK_PROPERTY(bool, canSubmit)

public:
    using AnimatedDialog::AnimatedDialog;

    /// Gives the submitted card, or null when the player closes the dialog. A caller that only shows the cards may
    /// `Forget` the task.
    Task<const Core::ICard*> ShowCards(CardList cards, std::string titleKey, bool canCancel, bool canSubmit,
                                       const Core::ICard* centreCard = nullptr, LocaleParams titleParams = {},
                                       bool respectRevealedState = false, bool sortAlphabetically = false);

    /// The same with a caption under each card, and never sorted.
    Task<const Core::ICard*> ShowCardsWithText(CardTextList cards, std::string titleKey, bool canCancel, bool canSubmit,
                                               const Core::ICard* centreCard = nullptr, LocaleParams titleParams = {},
                                               bool respectRevealedState = false);

    /// Only a card of this definition can be submitted in the show under way. Ends with that show.
    Task<> SetTargetCard(const Core::CardData& card);

    /// Closes a show that asks nothing, and leaves a question alone.
    void CloseView();

    /// For a show that asks nothing and stands for a list that changes, such as a pile: when the dialog still shows
    /// `shown`, it shows `now` in its place, with the same card in the centre while it is among them, and closes once
    /// nothing is left. False, and nothing done, when it shows something else, asks a question or has closed.
    bool FollowCards(const CardList& shown, CardList now);

    Q_INVOKABLE void Submit();
    Q_INVOKABLE void Close();

private:
    void Present(const std::string& titleKey, const LocaleParams& titleParams, bool canCancel, bool canSubmit);
    void Answer(const Core::ICard* card);

    DialogQuestion<const Core::ICard*> _question{*this};
    const Core::CardData* _targetCard = nullptr;
};

/// One dialog serves lists with and without captions.
using TextCardCarouselDialog = CardCarouselDialog;
}
