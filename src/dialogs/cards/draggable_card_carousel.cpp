/*
 * Keeps a row of cards moving from frame to frame and decides which one is focussed. Steps, sweeps
 * and snaps only record a glide, while a drag moves the row directly. Update serves a drag first,
 * then a glide, then coasting, which ends in a glide to the nearest card. Each change of position
 * goes through MoveRowTo, which hands the card at the centre to Focus, and Focus raises the
 * events.
 */
#include "dialogs/cards/draggable_card_carousel.h"

#include "engine/input/input.h"
#include "engine/stage.h"
#include "runtime/log.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace Crovask::Gameplay
{
namespace
{
/// In design units a second: a coasting row that is slower than this stops and snaps.
constexpr double ScrollVelocityCutoff = 40;
constexpr double CoastingFriction = 9;
constexpr double OpenFocussedCardDelay = 0.25;
/// A snap covers this many cards a second, and a sweep this many times its whole way.
constexpr double DefaultScrollSpeed = 2;
constexpr double StepScrollSpeed = 9;
/// How far from the centre, in cards, a card still counts as in it.
constexpr double CentreReach = 0.4;
/// How far a drag may pull the row past either end.
constexpr double Overscroll = 0.3;
}

void DraggableCardCarousel::DisplayCards(CardList cards, bool respectRevealedState, bool sortAlphabetically,
                                         const Core::ICard* focussedCard)
{
    ClearDisplayedCards();
    _respectRevealedState = respectRevealedState;
    _cards = std::move(cards);
    if (sortAlphabetically)
        SortByName(_cards, *_localisation);
    _cardHandles = ToHandles(_cards);
    MoveRowTo(0);

    if (!focussedCard || _cards.empty())
        return;
    if (const auto found = std::ranges::find(_cards, focussedCard); found != _cards.end())
        SweepTo(static_cast<int>(found - _cards.begin()));
    else
        Log::Error("DraggableCardCarousel.GetCardNormalisedPosition: _cards does not contain card argument");
}

void DraggableCardCarousel::DisplayCardsWithText(CardTextList cards, bool respectRevealedState, bool sortAlphabetically,
                                                 const Core::ICard* focussedCard)
{
    DisplayCards(CardsOf(cards), respectRevealedState, sortAlphabetically, focussedCard);
    // Stored only now, because DisplayCards empties the captions. It has also focussed the first
    // card by then, with no caption in the list to find, so the text is read again below.
    _cardTextList = std::move(cards);
    if (FocussedCard())
        _cardText = GetFocussedCardText();
}

void DraggableCardCarousel::ClearDisplayedCards()
{
    // Comes before the list is emptied, as an index left over would make FocussedCard throw.
    Focus(-1);
    _glide.reset();
    _drag.reset();
    _velocity = 0;
    _cards.clear();
    _cardTextList.clear();
    _cardHandles = QVariantList();
}

const Core::ICard* DraggableCardCarousel::FocussedCard() const
{
    return focussedIndex() < 0 ? nullptr : _cards.at(static_cast<size_t>(focussedIndex()));
}

std::string DraggableCardCarousel::GetFocussedCardText() const
{
    return CaptionOf(FocussedCard(), _cardTextList, *_localisation);
}

void DraggableCardCarousel::Step(int direction)
{
    // Quick presses add up: each counts from where the last one is heading.
    const double from = _glide ? _glide->Target : scrollPosition();
    // From 2.3 a step goes to 3 or 2, and from exactly 2 to 3 or 1. With a glide to 4 under way,
    // the next step onwards aims at 5.
    ScrollToCard(static_cast<int>(direction > 0 ? std::floor(from) + 1 : std::ceil(from) - 1));
}

void DraggableCardCarousel::ScrollToCard(int index)
{
    if (TakesInput() && index >= 0 && index <= LastIndex())
        GlideTo(index, StepScrollSpeed * std::max(1.0, std::abs(index - scrollPosition())));
}

void DraggableCardCarousel::GlideTo(int index, double speed)
{
    StopScrollRectMovement();
    _glide = Glide{index, speed};
}

void DraggableCardCarousel::SweepTo(int index)
{
    // Up to 4.5 cards go at 9 a second; a longer way takes half a second, such as 20 cards at 40 a
    // second.
    GlideTo(index, std::max(StepScrollSpeed, DefaultScrollSpeed * std::abs(index - scrollPosition())));
}

void DraggableCardCarousel::Update(double deltaTime)
{
    if (_cards.empty() || deltaTime <= 0)
        return;

    if (_drag)
    {
        const double moved = scrollPosition() - std::exchange(_drag->PositionLastFrame, scrollPosition());
        // Smooths out uneven pointer events: from rest, a steady 10 cards a second is measured as
        // 4, 6.4 and then 7.84. Holding still lets the value fade again.
        _velocity = std::lerp(_velocity, moved / deltaTime, 0.4);
    }
    else if (_glide)
    {
        GlideOn(deltaTime);
    }
    else
    {
        Coast(deltaTime);
    }

    _focussedFor += deltaTime;
    if (_focussedFor >= OpenFocussedCardDelay)
        _openedIndex = focussedIndex();
}

void DraggableCardCarousel::GlideOn(double deltaTime)
{
    const auto [target, speed] = *_glide;
    const double remaining = target - scrollPosition();
    // At 9 cards a second and 60 frames, a frame covers 0.15 cards, and anything nearer lands
    // exactly on the target. Coast relies on this, since it tests the position for equality with a
    // whole index.
    const bool arrives = std::abs(remaining) <= speed * deltaTime;
    if (arrives)
        _glide.reset();
    MoveRowTo(arrives ? target : scrollPosition() + std::copysign(speed * deltaTime, remaining));
}

void DraggableCardCarousel::Coast(double deltaTime)
{
    const double next = scrollPosition() + _velocity * deltaTime;
    // With a pitch of 200, the cutoff is 0.2 cards a second. A move that would pass either end
    // stops the coasting too.
    if (std::abs(_velocity) * cardPitch() > ScrollVelocityCutoff && next >= 0 && next <= LastIndex())
    {
        _velocity *= std::exp(-CoastingFriction * deltaTime);
        MoveRowTo(next);
    }
    else if (scrollPosition() != NearestIndex())
    {
        GlideTo(NearestIndex(), DefaultScrollSpeed);
    }
}

/// Of two that are equally near, the earlier.
int DraggableCardCarousel::NearestIndex() const
{
    // At 2.5 this gives 2, and at 2.6 it gives 3. The list must not be empty, because std::clamp
    // needs a lower bound no greater than the upper one.
    return std::clamp(static_cast<int>(std::ceil(scrollPosition() - 0.5)), 0, LastIndex());
}

void DraggableCardCarousel::MoveRowTo(double position)
{
    _scrollPosition = position;
    // Position 2.3 focusses card 2, 2.5 none and 2.7 card 3. Overscroll is less than this reach,
    // so an end card pulled past the centre stays focussed.
    const bool onCard = !_cards.empty() && std::abs(position - NearestIndex()) <= CentreReach;
    Focus(onCard ? NearestIndex() : -1);
}

// Index and caption change before each event is raised, so listeners find them up to date. A fast
// row may go straight from one card to the next, which raises both events.
void DraggableCardCarousel::Focus(int index)
{
    if (index == focussedIndex())
        return;
    _focussedFor = 0;
    if (focussedIndex() >= 0)
    {
        _focussedIndex = -1;
        _openedIndex = -1;
        _cardText = "";
        CardUnfocussed.Raise();
    }
    if (index >= 0)
    {
        _focussedIndex = index;
        _cardText = GetFocussedCardText();
        CardFocussed.Raise();
    }
}

bool DraggableCardCarousel::TakesInput() const
{
    return !_cards.empty() && !inputBlocked() && IsAvailable();
}

void DraggableCardCarousel::OnEnabled()
{
    for (Engine::InputPlayer& player : Engine::Input::Current().Players())
    {
        using enum Engine::InputAction;
        _whileEnabled += player.Subscribe(PreviousPage, Engine::ButtonEvent::Repeating, [this] { Step(-1); });
        _whileEnabled += player.Subscribe(NextPage, Engine::ButtonEvent::Repeating, [this] { Step(1); });
    }
}

void DraggableCardCarousel::OnMove(Engine::Direction direction)
{
    const bool onwards = direction == Engine::Direction::Right;
    if (!onwards && direction != Engine::Direction::Left)
        Selectable::OnMove(direction);
    else if (!_rightShift.IsHeld())
        Step(onwards ? 1 : -1);
    else if (TakesInput())
        SweepTo(onwards ? LastIndex() : 0);
}

void DraggableCardCarousel::OnSubmit()
{
    if (TakesInput() && FocussedCard())
        Q_EMIT submitted();
}

void DraggableCardCarousel::mousePressEvent(QMouseEvent* event)
{
    if (!TakesInput())
        return;
    Select();
    _glide.reset();
    _velocity = 0;
    _drag = Drag{event->position().x(), scrollPosition(), scrollPosition()};
}

void DraggableCardCarousel::mouseMoveEvent(QMouseEvent* event)
{
    if (!_drag)
        return;
    const double pulled = event->position().x() - _drag->PointerAtPress;
    // Once past the threshold it stays a drag, even if the pointer comes back, so its release is
    // no tap.
    _drag->HasMoved |= std::abs(pulled) > QGuiApplication::styleHints()->startDragDistance();
    if (_drag->HasMoved)
        MoveRowTo(std::clamp(_drag->PositionAtPress - pulled / cardPitch(), -Overscroll, LastIndex() + Overscroll));
}

void DraggableCardCarousel::mouseReleaseEvent(QMouseEvent* event)
{
    if (const auto drag = std::exchange(_drag, std::nullopt); drag && !drag->HasMoved)
        Q_EMIT tapped(event->position());
}

void DraggableCardCarousel::mouseUngrabEvent()
{
    _drag.reset();
}

void DraggableCardCarousel::wheelEvent(QWheelEvent* event)
{
    // A touchpad sends a notch in many small pieces.
    _wheelAngle += event->angleDelta().x() + event->angleDelta().y();
    // Three pieces of 40 make the 120 of one notch. The sum then starts from 0, so a single event
    // of 240 is also one step.
    if (std::abs(_wheelAngle) >= QWheelEvent::DefaultDeltasPerStep)
        Step(std::exchange(_wheelAngle, 0) < 0 ? 1 : -1);
}
}
