/*
 * Turns clicks, moves, page buttons and drags into changes of a held value. A slider's moves and
 * drags meet in `Slider::Edit`, and a selector's inputs in `Choose`; both stay quiet when the
 * value does not change. The plain setters raise no event.
 */
#include "ui_toolkit/controls/value_controls.h"

#include "engine/guarded.h"
#include "engine/input/input.h"

namespace Crovask::UI
{
namespace
{
/// How far beyond the ends of its track a slider can still be taken hold of.
constexpr double GripMargin = 18;

/// -1 for left, 1 for right, 0 for up and down.
int SidewaysStep(Engine::Direction direction)
{
    return static_cast<int>(Engine::UnitVector(direction).x());
}
}

void Toggle::OnClick()
{
    _isOn = !isOn();
    PlaySound();
    ValueChanged.Raise(isOn());
    Q_EMIT edited(isOn());
}

void Slider::SetValue(double value)
{
    // A sum of tenths must end exactly on the ends of the range.
    constexpr double Precision = 1e6;
    // Unrounded, ten steps of 0.1 from 0 end at 0.9999999999999999 and never reach 1. Clamping
    // comes last so that rounding cannot leave the range, and needs `minValue` to be no greater
    // than `maxValue`.
    _value = std::clamp(std::round(value * Precision) / Precision, minValue(), maxValue());
}

void Slider::OnMove(Engine::Direction direction)
{
    const int step = SidewaysStep(direction);
    if (step == 0 || !IsAvailable())
        return Control::OnMove(direction);
    // At an end of the range nothing is raised, but the move is still used up and still sounds.
    Edit(value() + step * (maxValue() - minValue()) / 10);
    PlaySound();
}

void Slider::mousePressEvent(QMouseEvent* event)
{
    Control::mousePressEvent(event);
    // The grab flag also marks a drag in progress: `SlideTo` and the release both check it, so a
    // press off the track changes nothing. In Qt it also keeps a surrounding `Flickable` from
    // taking the drag over.
    setKeepMouseGrab(IsAvailable() && IsOnTrack(event->position()));
    SlideTo(event->position());
}

void Slider::mouseMoveEvent(QMouseEvent* event)
{
    SlideTo(event->position());
}

void Slider::mouseReleaseEvent(QMouseEvent* event)
{
    // Must come before the flag is cleared. A drag sounds once, here, and not at each movement.
    if (keepMouseGrab())
        PlaySound();
    setKeepMouseGrab(false);
    Control::mouseReleaseEvent(event);
}

void Slider::Edit(double value)
{
    const double before = _value;
    SetValue(value);
    if (_value == before)
        return;
    ValueChanged.Raise(_value);
    Q_EMIT edited(_value);
}

void Slider::SlideTo(QPointF position)
{
    if (!keepMouseGrab())
        return;
    // May fall outside 0 to 1: at 210 on a track 200 wide it is 1.05, which `SetValue` brings back
    // to the maximum.
    const double share = mapToItem(track(), position).x() / _track->width();
    Engine::Guarded([&] { Edit(std::lerp(minValue(), maxValue(), share)); });
}

bool Slider::IsOnTrack(QPointF position) const
{
    const double x = mapToItem(track(), position).x();
    return x >= -GripMargin && x <= _track->width() + GripMargin;
}

void Selector::SetOptions(const std::vector<std::string>& options)
{
    QStringList texts;
    std::ranges::transform(options, std::back_inserter(texts), Engine::ToQString);
    _options = texts;
}

void Selector::Choose(int index)
{
    if (!IsAvailable() || index == value())
        return;
    _value = index;
    PlaySound();
    ValueChanged.Raise(index);
    Q_EMIT edited(index);
}

void Selector::Step(int steps)
{
    // In C++ the remainder of a negative number is not positive, hence the second one: with 3
    // options, stepping back from 0 gives -1, then 2. An empty list is left alone, as it would
    // divide by zero.
    if (const auto count = static_cast<int>(_options->size()); count > 0)
        Choose(((value() + steps) % count + count) % count);
}

void Selector::OnMove(Engine::Direction direction)
{
    if (const int step = SidewaysStep(direction); step != 0 && IsAvailable())
        Step(step);
    else
        Control::OnMove(direction);
}

void Selector::Update(double)
{
    const Engine::Input& input = Engine::Input::Current();
    if (turnsWithPages() && input.Is(Engine::InputAction::PreviousPage))
        Step(-1);
    if (turnsWithPages() && input.Is(Engine::InputAction::NextPage))
        Step(1);
}

void MultiStateCheckbox::ToggleState()
{
    const int next = currentStateIndex() + 1;
    // With 3 states, 2 is followed by 0. With `maxStates` at 0 or 1 the state is 0 each time, and
    // the events are still raised.
    SetCurrentState(next < maxStates() ? next : 0);
    StateChanged.Raise(currentStateIndex());
    Q_EMIT edited(currentStateIndex());
}

void MultiStateCheckbox::OnClick()
{
    PlaySound();
    ToggleState();
}
}
