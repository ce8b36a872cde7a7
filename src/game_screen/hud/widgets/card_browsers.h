#pragma once

// Buttons that open a set of cards, only to be looked at.

#include "dialogs/cards/card_carousel_dialog.h"

namespace Crovask::Gameplay
{
/// The discard piles of the event, item and encounter decks. A pile that is being looked at follows the game: what
/// is discarded meanwhile comes into the view, and what is shuffled back into the deck leaves it, face and all.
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

private:
    enum class Pile
    {
        None,
        Events,
        Items,
        Encounters,
    };

    static CardList CardsOfPile(Pile pile);
    void Open(Pile pile, std::string titleKey);
    Task<> Browse(Pile pile, std::string titleKey);
    void LateUpdate(double deltaTime) override;

    /// The pile being looked at, or waiting to be, and its cards as the dialog was last given them.
    Pile _browsed = Pile::None;
    CardList _browsedCards;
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
