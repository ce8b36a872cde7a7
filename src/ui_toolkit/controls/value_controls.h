#pragma once

#include "ui_toolkit/controls/control.h"

// Controls that hold a value. Each raises `ValueChanged`, and `edited` in QML, only when a player changes it.
namespace Crovask::UI
{
class Toggle : public Control
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ToggleBase)
    CROVASK_PROPERTY(bool, isOn)

public:
    using Control::Control;

    void SetOn(bool on) { _isOn = on; }

    Event<bool> ValueChanged;
    Q_SIGNAL void edited(bool isOn);

protected:
    void OnClick() override;
};

/// Left and right move it by a tenth of its range.
class Slider : public Control
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SliderBase)
    CROVASK_PROPERTY(double, value)
    CROVASK_PROPERTY(double, minValue, 0)
    CROVASK_PROPERTY(double, maxValue, 1)
    /// The item whose width spans the range.
    CROVASK_REQUIRED(QQuickItem*, track)

public:
    using Control::Control;

    /// Keeps it within the range.
    void SetValue(double value);

    Event<double> ValueChanged;
    Q_SIGNAL void edited(double value);

protected:
    void OnMove(Engine::Direction direction) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Edit(double value);
    void SlideTo(QPointF position);
    bool IsOnTrack(QPointF position) const;
};

/// One of a list of texts. Left and right step through them, round the ends; a press steps on.
class Selector : public Control
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SelectorBase)
    CROVASK_PROPERTY(QStringList, options)
    /// The index of the chosen option.
    CROVASK_PROPERTY(int, value)
    /// The page buttons step it too, wherever the selection is.
    CROVASK_PROPERTY(bool, turnsWithPages)

public:
    using Control::Control;

    void SetOptions(const std::vector<std::string>& options);
    void SetValue(int index) { _value = index; }

    /// Both act as a player would.
    Q_INVOKABLE void Choose(int index);
    Q_INVOKABLE void Step(int steps);

    Event<int> ValueChanged;
    Q_SIGNAL void edited(int value);

protected:
    void OnMove(Engine::Direction direction) override;
    void OnClick() override { Step(1); }

private:
    void Update(double deltaTime) override;
};

/// A button that cycles through numbered states. QML shows `currentStateIndex` as it likes.
class MultiStateCheckbox : public Control
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(int, maxStates)
    CROVASK_PROPERTY(int, currentStateIndex)

public:
    using Control::Control;

    void SetMaxStates(int count) { _maxStates = count; }
    void SetCurrentState(int index) { _currentStateIndex = index; }
    void ToggleState();

    Event<int> StateChanged;
    Q_SIGNAL void edited(int index);

protected:
    void OnClick() override;
};
}
