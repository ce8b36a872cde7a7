#pragma once

#include "cards/card_fwd.h"
#include "engine/objects/component.h"

#include <QVariantMap>

namespace Crovask::Gameplay
{
using namespace Core;

/// Shows one card of any kind: a copy in a game, or a bare definition. Its QML type is `CardView`; give it a width, and
/// its height follows at 5 to 7. It takes no input, so put it inside a `Selectable` to make it pressable.
///
/// C++ binds it with `Init`. QML may instead bind `card` (to a `CardTemplate::Model`) and `visualState`.
class CardTemplate : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum class CardVisualState
    {
        /// Name, emblem and icons; it reads from a width of 56.
        Front,
        /// With the rules text, which reads from a width of 200.
        Open,
        Back,
    };
    Q_ENUM(CardVisualState)

private:
    CROVASK_PROPERTY(QVariant, card)
    /// The state last asked for. A change turns the card over, or opens it.
    CROVASK_PROPERTY(CardVisualState, visualState, CardVisualState::Front)
    /// A card that has not been revealed stays face down, whatever is asked.
    CROVASK_PROPERTY(bool, respectRevealedState, false)

    /// What is printed on the card; see `DescribeFace`.
    CROVASK_PROPERTY(QVariantMap, face)
    /// From 0, face down, to 1, face up.
    CROVASK_PROPERTY(double, flipped, 1)
    /// From 0 to 1, when the rules text shows.
    CROVASK_PROPERTY(double, opened, 0)

public:
    explicit CardTemplate(QQuickItem* parent = nullptr);

    /// Values for `card`, to be handed to a `Repeater` in a list or a row.
    static QVariant Model(const ICard& card);
    static QVariant Model(const CardData& data);

    /// Shows the card in that state at once: turning over would give away the face of a hidden card.
    void Init(const ICard& card, CardVisualState state = CardVisualState::Front, bool respectRevealedState = false);
    void Init(const CardData& data, CardVisualState state = CardVisualState::Front);
    /// Shows nothing.
    void Clear() { _card = QVariant(); }

    /// Null for a bare definition.
    const ICard* BaseCard() const;
    const CardData* Data() const;

    /// Ends when the card has come to rest, also if a later call sent it elsewhere. A hidden card changes at once.
    Task<> ChangeState(CardVisualState state);
    /// The state that it shows or is turning to.
    CardVisualState ShownState() const;

    /// Hangs the card under `destination` and glides it to the middle, taking on its width if it has one. The move
    /// lasts 1 / `movementSpeed` seconds, and ends early when a later one takes over.
    Task<> MoveCardTo(QQuickItem* destination, double movementSpeed);
    /// The same without the glide.
    void PlaceAt(QQuickItem* destination);

    void Activate() { SetActive(true); }
    void Deactivate() { SetActive(false); }

    /// Lights a location card's place on the map, unless that would betray it.
    Q_INVOKABLE void SetAssociatedLocationHighlight(bool highlighted);

protected:
    void OnCreated() override;

private:
    void Bind();
    void Snap();
    void StartTurning();
    bool IsAtRest() const;
    double WantedFlip() const;
    double WantedOpening() const;
    Task<> TurnRoutine();
    Task<> MoveRoutine(QPointF offset, double startScale, double movementSpeed);

    Engine::Injected<ILocalisationService> _localisation;
    int _moveNumber = 0;
    bool _turning = false;
};

using CardVisualState = CardTemplate::CardVisualState;
}
