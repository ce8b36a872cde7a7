#pragma once

#include "dialogs/cards/card_list.h"
#include "engine/selection/selectable.h"
#include "game_screen/cards/right_shift_key.h"
#include "state/localisation.h"

namespace Crovask::Gameplay
{
/// Any number of cards in a row that is dragged, stepped or wheeled, and snaps to the nearest. The card in the centre
/// is the focussed one, which its owner takes for the current choice. It needs no game.
///
/// Places along the row are counted in cards: 0 has the first in the centre. A fixed set of views shows those in sight.
class DraggableCardCarousel : public Engine::Selectable
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DraggableCardCarouselBase)
    /// How far a drag goes to move the row by one card.
    CROVASK_PROPERTY(double, cardPitch, 200)

    CROVASK_PROPERTY(QVariantList, cardHandles)
    CROVASK_PROPERTY(bool, respectRevealedState)
    CROVASK_PROPERTY(double, scrollPosition)
    /// Both are -1 for none. The focussed card opens after a moment.
    CROVASK_PROPERTY(int, focussedIndex, -1)
    CROVASK_PROPERTY(int, openedIndex, -1)
    CROVASK_PROPERTY(bool, inputBlocked)
    /// The focussed card's, in a list that has captions.
    CROVASK_PROPERTY(QString, cardText)

public:
    using Selectable::Selectable;

    /// Starts on the first card, and scrolls on to `focussedCard` if there is one.
    void DisplayCards(CardList cards, bool respectRevealedState = false, bool sortAlphabetically = false,
                      const Core::ICard* focussedCard = nullptr);
    void DisplayCardsWithText(CardTextList cards, bool respectRevealedState = false, bool sortAlphabetically = false,
                              const Core::ICard* focussedCard = nullptr);
    void ClearDisplayedCards();

    /// In the order shown.
    const CardList& Cards() const { return _cards; }

    /// Null while the row is between two cards.
    const Core::ICard* FocussedCard() const;

    bool InputBlocked() const { return inputBlocked(); }
    void SetInputBlocked(bool blocked) { _inputBlocked = blocked; }

    /// Ends the coasting of a drag at once.
    void StopScrollRectMovement() { _velocity = 0; }

    /// For the player: both do nothing while input is blocked. A step is 1 or -1.
    Q_INVOKABLE void Step(int direction);
    Q_INVOKABLE void ScrollToCard(int index);

    Event<> CardFocussed;
    Event<> CardUnfocussed;

    /// The submit button of keys or a pad was pressed on the focussed card.
    Q_SIGNAL void submitted();
    /// A press that was no drag. QML knows which card lies there.
    Q_SIGNAL void tapped(QPointF position);

protected:
    /// A derived carousel may have captions of its own.
    virtual std::string GetFocussedCardText() const;

    void OnEnabled() override;
    void OnMove(Engine::Direction direction) override;
    void OnSubmit() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void wheelEvent(QWheelEvent* event) override;

    Engine::Injected<ILocalisationService> _localisation;

private:
    struct Glide
    {
        int Target;
        /// In cards a second.
        double Speed;
    };

    struct Drag
    {
        double PointerAtPress;
        double PositionAtPress;
        double PositionLastFrame;
        bool HasMoved = false;
    };

    void Update(double deltaTime) override;
    void Coast(double deltaTime);
    void GlideOn(double deltaTime);
    void GlideTo(int index, double speed);
    void SweepTo(int index);
    void MoveRowTo(double position);
    void Focus(int index);
    int LastIndex() const { return static_cast<int>(_cards.size()) - 1; }
    int NearestIndex() const;
    bool TakesInput() const;

    CardList _cards;
    CardTextList _cardTextList;
    std::optional<Glide> _glide;
    std::optional<Drag> _drag;
    double _velocity = 0;
    double _focussedFor = 0;
    int _wheelAngle = 0;
    RightShiftKey _rightShift;
};
}
