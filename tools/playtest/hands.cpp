/*
 * Turns the choice of a control into input events on a simulated screen, for a mouse, a touch
 * screen or a game pad. The two pointer kinds share one base, which looks for an uncovered point
 * of the control and leaves only the press and the drag to them. The pad has no pointer: it walks
 * the selection to the control with the direction buttons and then presses A. A `Use` that returns
 * false may still have moved the map or the selection, so a later call can succeed.
 */
#include "playtest/hands.h"

#include "dialogs/cards/draggable_card_carousel.h"
#include "dialogs/drag/draggable_area.h"
#include "engine/objects/scene_manager.h"
#include "engine/selection/selection.h"
#include "support/screen/screen.h"
#include "support/screen/virtual_pad.h"

namespace Crovask::Playtest
{
using namespace Engine;
using Core::AI::IChance;

namespace
{
class PointerHands : public IHands
{
public:
    PointerHands(Tests::Screen& screen, IChance& chance) : _screen(screen), _chance(chance) {}

    bool Use(Selectable& control) override
    {
        const std::optional<QPointF> point = UncoveredPoint(control);
        if (!point)
        {
            // The drag can only move the map; the control itself is left for a later call, hence
            // false.
            BringIntoView(control);
            return false;
        }
        // Set before `DragEnd`, which measures a carousel's drag from it. After a drag,
        // `PressAgain` presses where the drag began, not where it ended.
        _last = *point;
        if (const std::optional<QPointF> end = DragEnd(control))
            Drag(_last, *end);
        else
            Press(_last);
        return true;
    }

    void PressAgain() override { Press(_last); }

protected:
    virtual void Press(QPointF point) = 0;
    virtual void Drag(QPointF from, QPointF to) = 0;

    Tests::Screen& _screen;

private:
    /// Like a person, it drags a place that lies out of sight or under a panel towards the middle of the map.
    void BringIntoView(const Selectable& control)
    {
        const std::optional<QPointF> grip = BareMapPoint();
        if (!IsPartOf(control, QLatin1String("MapView")) || !grip)
            return;
        const QQuickItem& root = Stage::Current().Root();
        // On a stage of 1000 by 600, a control centred at (1200, 300) gives a way of (-700, 0),
        // which the limit cuts to (-350, 0). A place far off therefore takes several calls.
        const QPointF way = QPointF(root.width(), root.height()) / 2 - StageRect(control).center();
        const auto limit = [](double length, double side) { return std::clamp(length, -0.35 * side, 0.35 * side); };
        Drag(*grip, *grip + QPointF(limit(way.x(), root.width()), limit(way.y(), root.height())));
    }

    std::optional<QPointF> DragEnd(Selectable& control)
    {
        // The drag is level and counted in tenths of a card: with a pitch of 100, a draw of -15
        // drags 150 to the left.
        if (auto* carousel = qobject_cast<Gameplay::DraggableCardCarousel*>(&control))
            return _last + QPointF(carousel->cardPitch() * _chance.Range(-20, 12) / 10, 0);
        // Without an end `Use` presses instead, so a draggable object is sometimes pressed too.
        if (!qobject_cast<Gameplay::DraggableObject*>(&control) || _chance.Range(0, 5) == 0)
            return std::nullopt;
        return StageRect(*_chance.Pick(FindAllBelow<Gameplay::DraggableArea>(control.parentItem()))).center();
    }

    IChance& _chance;
    QPointF _last;
};

/// The other hand rests on the keyboard.
class MouseHands final : public PointerHands
{
public:
    using PointerHands::PointerHands;

    bool Cancel() override { return Type(Qt::Key_Escape); }
    bool Pause() override { return Type(Qt::Key_P); }

private:
    void Press(QPointF point) override { _screen.Click(point); }
    void Drag(QPointF from, QPointF to) override { _screen.Drag(from, to); }

    bool Type(Qt::Key key)
    {
        _screen.Press(key);
        return true;
    }
};

class TouchHands final : public PointerHands
{
public:
    using PointerHands::PointerHands;

    bool Cancel() override { return false; }
    bool Pause() override { return false; }

private:
    void Press(QPointF point) override { _screen.Tap(point); }

    void Drag(QPointF from, QPointF to) override
    {
        constexpr int Steps = 4;
        // Five touches for four steps, both ends included: from 0 to 100 they fall at 0, 25, 50,
        // 75 and 100. The empty list after them ends the gesture.
        for (int step = 0; step <= Steps; ++step)
            _screen.Touch({from + (to - from) * step / Steps});
        _screen.Touch({});
    }
};

class PadHands final : public IHands
{
public:
    PadHands(Tests::Screen& screen, IChance& chance) : _pad(screen), _chance(chance) {}

    bool Use(Selectable& control) override
    {
        // Asked before the steering, whose presses may destroy the control.
        const bool isCarousel = qobject_cast<Gameplay::DraggableCardCarousel*>(&control);
        if (!SteerTo(control))
            return false;
        if (isCarousel && _chance.Range(0, 3) > 0)
            Push(_chance.Range(0, 3) > 0 ? Direction::Right : Direction::Left);
        else
            _pad.Press(SDL_CONTROLLER_BUTTON_A);
        return true;
    }

    void PressAgain() override { _pad.Press(SDL_CONTROLLER_BUTTON_A); }
    bool Cancel() override { return Press(SDL_CONTROLLER_BUTTON_B); }
    bool Pause() override { return Press(SDL_CONTROLLER_BUTTON_START); }

private:
    static constexpr int MostPushes = 12;

    /// Like a person, it pushes towards the goal, and tries another way from wherever that has not helped.
    bool SteerTo(Selectable& goal)
    {
        // Becomes null when the goal is destroyed. The loop must test it before it calls
        // `goal.IsAvailable()`.
        const QPointer<Selectable> alive(&goal);
        const Selection& selection = Selection::Current();
        if (goal.navigation() == Selectable::Navigation::None)
            return false;

        // Counts the pushes made from each control during this call. The addresses serve only as
        // keys and are not followed, so a control that has gone does no harm here.
        std::map<const Selectable*, int> visits;
        for (int push = 0; push < MostPushes && alive && goal.IsAvailable(); ++push)
        {
            const Selectable* here = selection.Selected();
            if (here == &goal)
                return true;
            Push(here ? Heading(StageRect(goal).center() - StageRect(*here).center(), visits[here]++)
                      : Direction::Down);
        }
        return false;
    }

    Direction Heading(QPointF way, int earlierTries)
    {
        // For a way of (100, 30), the first try from a control goes right, along the longer axis,
        // the second goes down, along the shorter, and later ones go anywhere. This breaks loops
        // between the same few controls.
        if (earlierTries > 1)
            return static_cast<Direction>(_chance.Range(0, 4));
        if ((std::abs(way.x()) > std::abs(way.y())) == (earlierTries == 0))
            return way.x() > 0 ? Direction::Right : Direction::Left;
        return way.y() > 0 ? Direction::Down : Direction::Up;
    }

    void Push(Direction direction)
    {
        // Indexed by the value of `Direction`, so the order here must follow that enum.
        static constexpr std::array Buttons{SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP,
                                            SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_DOWN};
        _pad.Press(Buttons.at(static_cast<size_t>(direction)));
    }

    bool Press(SDL_GameControllerButton button)
    {
        _pad.Press(button);
        return true;
    }

    Tests::VirtualPad _pad;
    IChance& _chance;
};
}

// The hands keep references to `chance`, and the pointer kinds to `screen` as well, so both must
// outlive them. A device other than pad or touch gets the mouse.
std::unique_ptr<IHands> MakeHands(Device device, Tests::Screen& screen, IChance& chance)
{
    if (device == Device::Pad)
        return std::make_unique<PadHands>(screen, chance);
    if (device == Device::Touch)
        return std::make_unique<TouchHands>(screen, chance);
    return std::make_unique<MouseHands>(screen, chance);
}
}
