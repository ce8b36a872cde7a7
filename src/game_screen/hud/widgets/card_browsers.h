#pragma once

// Buttons that open a set of cards, only to be looked at.

#include "dialogs/cards/card_carousel_dialog.h"

namespace Crovask::Gameplay
{
/// The discard piles of the event, item and encounter decks.
class DeckDiscardsUI : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(Crovask::Gameplay::CardCarouselDialog*, cardCarouselDialog)
    CROVASK_PROPERTY(int, eventDiscards)
    CROVASK_PROPERTY(int, itemDiscards)
    CROVASK_PROPERTY(int, encounterDiscards)
    /// False in a tutorial, which shows the counts only.
    CROVASK_PROPERTY(bool, browsable)

public:
    using Component::Component;

    /// Shows the scene's game as it stands, if it has one.
    void Init();

    Q_INVOKABLE void ShowEventDiscardsButton();
    Q_INVOKABLE void ShowItemDiscardsButton();
    Q_INVOKABLE void ShowEncounterDiscardsButton();

protected:
    void OnEnabled() override;
};

/// The cards that lie in play from one phase to the next.
class InPlayCardsUI : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(Crovask::Gameplay::CardCarouselDialog*, cardCarouselDialog)
    CROVASK_PROPERTY(int, count)

public:
    using Component::Component;

    void Init();
    Q_INVOKABLE void ViewInPlayCardsButton();

protected:
    void OnEnabled() override;

private:
    void Track(const CardList& cards);

    CardList _trackedInPlayCards;
};
}
