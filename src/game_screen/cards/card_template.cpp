/*
 * Shows one card and animates its flipping, opening and travel between parent items. The wanted
 * flip and opening are derived from ShownState; Snap jumps to them, and TurnRoutine approaches
 * them over several frames. Moves are separate: PlaceAt puts the card at its destination at once,
 * and MoveRoutine then plays the way there from the old place. A turn in progress adapts to new
 * requests, whereas a move is ended by the next placement.
 */
#include "game_screen/cards/card_template.h"

#include "cards/card.h"
#include "game_screen/cards/card_face.h"
#include "game_screen/events/ui_events.h"
#include "runtime/scope_exit.h"
#include "ui_toolkit/audio/audio_manager.h"

#include <algorithm>
#include <cmath>

namespace Crovask::Gameplay
{
namespace
{
constexpr double FlipSeconds = 0.28;
constexpr double OpenSeconds = 0.16;

struct CardModel
{
    const CardData* Data = nullptr;
    const ICard* Card = nullptr;

    bool operator==(const CardModel&) const = default;
};

double Towards(double value, double target, double step)
{
    // Lands exactly on the target once it is within a step: from 0.95 towards 1 by 0.1 gives 1,
    // not 1.05. IsAtRest compares for equality and depends on this.
    return std::clamp(target, value - step, value + step);
}

QPointF MiddleOf(const QQuickItem& item)
{
    return {item.width() / 2, item.height() / 2};
}
}

CardTemplate::CardTemplate(QQuickItem* parent) : Component(parent)
{
    // A new visual state is animated, while a new card or a change in respecting secrecy takes
    // effect at once.
    connect(this, &CardTemplate::cardChanged, this, &CardTemplate::Bind);
    connect(this, &CardTemplate::visualStateChanged, this, &CardTemplate::StartTurning);
    connect(this, &CardTemplate::respectRevealedStateChanged, this, &CardTemplate::Snap);
}

QVariant CardTemplate::Model(const ICard& card)
{
    return QVariant::fromValue(CardModel{card.BaseData(), &card});
}

QVariant CardTemplate::Model(const CardData& data)
{
    return QVariant::fromValue(CardModel{&data, nullptr});
}

void CardTemplate::Init(const ICard& card, CardVisualState state, bool respectRevealedState)
{
    _card = Model(card);
    _respectRevealedState = respectRevealedState;
    _visualState = state;
    // Comes last because it reads the card, the state and the secrecy setting.
    Bind();
}

void CardTemplate::Init(const CardData& data, CardVisualState state)
{
    _card = Model(data);
    _visualState = state;
    Snap();
}

const ICard* CardTemplate::BaseCard() const
{
    // An unset card yields a default model, hence null here and in Data.
    return card().value<CardModel>().Card;
}

const CardData* CardTemplate::Data() const
{
    return card().value<CardModel>().Data;
}

CardVisualState CardTemplate::ShownState() const
{
    // Only a copy in play can be secret. It shows its back whatever state was asked for, so a
    // hidden card set to Open stays face down and closed.
    const bool isSecret = _respectRevealedState && BaseCard() && !BaseCard()->Revealed;
    return isSecret ? CardVisualState::Back : visualState();
}

Task<> CardTemplate::ChangeState(CardVisualState state)
{
    _visualState = state;
    StartTurning();
    // The guarded pointer lets the wait end if the card is destroyed in the meantime.
    return WaitUntil([self = QPointer(this)] { return !self || !self->_turning; });
}

Task<> CardTemplate::MoveCardTo(QQuickItem* destination, double movementSpeed)
{
    // Position and shown width are measured before PlaceAt changes the parent, the width and the
    // scale.
    const QPointF from = mapToItem(destination, MiddleOf(*this));
    const double shownWidth = QLineF(mapToItem(destination, {0, 0}), mapToItem(destination, {width(), 0})).length();
    PlaceAt(destination);
    // Uses the width PlaceAt has just set: a card shown 90 wide that enters a slot 120 wide starts
    // at 0.75.
    const double startScale = width() > 0 ? shownWidth / width() : 1;
    return Owned([&] { return MoveRoutine(from - MiddleOf(*destination), startScale, movementSpeed); });
}

void CardTemplate::PlaceAt(QQuickItem* destination)
{
    // Ends any running MoveRoutine, which would otherwise keep pulling the card to its old path.
    ++_moveNumber;
    setParentItem(destination);
    if (destination->width() > 0)
        setWidth(destination->width());
    setScale(1);
    setPosition(MiddleOf(*destination) - MiddleOf(*this));
}

void CardTemplate::SetAssociatedLocationHighlight(bool highlighted)
{
    if (const auto* location = dynamic_cast<const LocationCard*>(BaseCard()); location && location->Metadata())
        UIEvents::OnIndirectlyHoverLocation(*location, highlighted, true);
}

void CardTemplate::OnCreated()
{
    Snap();
}

void CardTemplate::Bind()
{
    // Face down first, so that a hidden card's face is never on screen.
    Snap();
    _face = Data() ? DescribeFace(*Data(), BaseCard(), *_localisation) : QVariantMap();
}

void CardTemplate::Snap()
{
    // A running TurnRoutine then finds the card at rest and ends by itself.
    _flipped = WantedFlip();
    _opened = WantedOpening();
}

void CardTemplate::StartTurning()
{
    if (!IsEnabled())
        Snap();
    else if (!_turning && !IsAtRest())
        Run([this] { return TurnRoutine(); });
}

double CardTemplate::WantedFlip() const
{
    return ShownState() == CardVisualState::Back ? 0 : 1;
}

double CardTemplate::WantedOpening() const
{
    return ShownState() == CardVisualState::Open ? 1 : 0;
}

bool CardTemplate::IsAtRest() const
{
    return flipped() == WantedFlip() && opened() == WantedOpening();
}

Task<> CardTemplate::TurnRoutine()
{
    if (flipped() != WantedFlip())
        UI::PlaySound("card_flip");

    _turning = true;
    // Also runs if the routine is destroyed while suspended, so the flag cannot stay set and block
    // later turns.
    const ScopeExit done([this] { _turning = false; });
    // The target is read anew each frame, so one routine serves every request made while it runs.
    while (!IsAtRest())
    {
        co_await NextFrame();
        const double elapsed = Scheduler::Current().DeltaTime().count();
        // Steps follow elapsed time, not frames: 0.07 seconds is a quarter of a full flip.
        _flipped = Towards(_flipped, WantedFlip(), elapsed / FlipSeconds);
        _opened = Towards(_opened, WantedOpening(), elapsed / OpenSeconds);
    }
}

Task<> CardTemplate::MoveRoutine(QPointF offset, double startScale, double movementSpeed)
{
    const int move = _moveNumber;
    for (double time = 0; move == _moveNumber && parentItem();)
    {
        // The distance left shrinks fast at first and slowly at the end: 1 at time 0, 0.25 at 0.5
        // and 0 at 1. The first pass thus restores the place and scale from before PlaceAt.
        const double remaining = (1 - time) * (1 - time);
        setPosition(MiddleOf(*parentItem()) - MiddleOf(*this) + offset * remaining);
        setScale(std::lerp(1.0, startScale, remaining));
        if (time == 1)
            break;
        co_await NextFrame();
        // Capped at exactly 1, so that a last pass puts the card precisely in place before the
        // loop breaks. At a speed of 4 the move takes a quarter of a second.
        time = std::min(1.0, time + Scheduler::Current().DeltaTime().count() * movementSpeed);
    }
}
}
