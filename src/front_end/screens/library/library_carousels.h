#pragma once

#include "dialogs/cards/draggable_card_carousel.h"
#include "engine/animation/animator.h"
#include "front_end/screens/library/card_library.h"
#include "game_screen/cards/card_carousel.h"

namespace Crovask
{
class GameContent;
}

namespace Crovask::FrontEnd
{
/// A view of one deck of the library at a time, narrowed by a name.
class LibraryBrowser : public Engine::Component
{
    Q_OBJECT
    QML_ANONYMOUS
    /// With the states "Open" and "Close".
    CROVASK_REQUIRED(Crovask::Engine::Animator*, dialogAnimator)
    CROVASK_PROPERTY(bool, noCardsFound)

public:
    Q_INVOKABLE void Activate();
    /// Forgets the name, but not the deck.
    Q_INVOKABLE void Deactivate();

    /// Takes a `LibraryDeck`, which `OpenCurrentDeck` then shows.
    Q_INVOKABLE void ChangeDeck(int deckIndex);
    Q_INVOKABLE void SetSearchTarget(const QString& filter);
    Q_INVOKABLE void OpenCurrentDeck();

protected:
    virtual void Show(const Gameplay::CardList& copies, bool isWholeDeck, bool sorted) = 0;
    virtual void ClearDisplayedCards() = 0;

    Engine::Injected<ILocalisationService> _localisation;

private:
    Task<> CloseDialog();

    Engine::Injected<GameContent> _content;
    std::optional<CardLibrary> _library;
    LibraryDeck _currentOpenDeck = LibraryDeck::CharacterSheets;
    QString _searchFilter;
    bool _isOpen = false;
};

/// Shows each card once, with the number of its copies.
class LibraryCardCarousel : public LibraryBrowser
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Gameplay::DraggableCardCarousel*, carousel)
    CROVASK_PROPERTY(QString, focussedCardText)
    CROVASK_PROPERTY(QString, deckCountText)

protected:
    void OnCreated() override;
    void Show(const Gameplay::CardList& copies, bool isWholeDeck, bool sorted) override;
    void ClearDisplayedCards() override { _carousel->ClearDisplayedCards(); }

private:
    std::string GetFocussedCardText() const;

    Gameplay::CardList _copies;
};

/// Shows every copy.
class MyCollectionCardCarousel : public LibraryBrowser
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Gameplay::CardCarousel*, carousel)

protected:
    void Show(const Gameplay::CardList& copies, bool, bool sorted) override
    {
        _carousel->PopulateCardList(copies, nullptr, /*respectRevealedState=*/false, /*overrideSort=*/!sorted);
    }
    void ClearDisplayedCards() override { _carousel->ClearCards(); }
};
}
