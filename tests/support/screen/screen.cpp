/*
 * Drives a Qt Quick stage as a user would, without showing it: sends mouse, touch and key events,
 * steps frames and reads back what can be seen. Animation time moves only in `StepBy`, which steps
 * the stage, lets Qt settle and then advances `Clock`, so it follows the frames and not the speed
 * of the machine. Public input calls end with a frame, so the scene has had a chance to react.
 * `_pointer`, `_buttons` and `_fingers` carry the input's state from one call to the next.
 */
#include "support/screen/screen.h"

#include "engine/background_work.h"

#include <QAnimationDriver>
#include <QDir>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickWindow>
#include <QThread>
#include <QtQuick/private/qquickwindow_p.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>

// GoogleTest finds this by the namespace of its argument, so it must stay in the global one, where
// `QString` lives.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace Crovask::Tests
{
namespace
{
using Immediately = QWindowSystemInterface::SynchronousDelivery;

constexpr int DragSteps = 8;

bool CanBeSeen(const QQuickItem* item)
{
    // Opacity and scale are each item's own values, so the parents have to be asked too. An item
    // that is covered by another or scrolled out of view still counts as seen.
    for (const QQuickItem* layer = item; layer; layer = layer->parentItem())
        if (!layer->isVisible() || layer->opacity() < 0.01 || layer->scale() == 0)
            return false;
    return true;
}

QString TextOf(const QQuickItem* item)
{
    const bool isText =
        item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
    // Empty stands for no text item, a hidden one or one without text, and callers skip all three
    // alike.
    return isText && CanBeSeen(item) ? item->property("text").toString() : QString();
}

bool HasName(const QObject& object, const QString& name)
{
    // An object has an id in the file that defines it, and may have another in the file that uses it.
    for (const QQmlContext* context = qmlContext(&object); context; context = context->parentContext())
        if (context->isValid() && context->objectForName(name) == &object)
            return true;
    // Reached when no context knows the object by that id.
    return object.objectName() == name;
}

bool IsInsideClippingItem(const QQuickItem* item)
{
    // Asks the parents only: an item's own `clip` does not count.
    return item->parentItem() && (item->parentItem()->clip() || IsInsideClippingItem(item->parentItem()));
}

bool IsClipped(const QQuickItem* text, const QRectF& stage)
{
    // One unit of slack absorbs rounding: at width 100, a content width of 100.8 passes and 101.5
    // spills.
    const bool spills = text->property("contentWidth").toDouble() > text->width() + 1 ||
                        text->property("contentHeight").toDouble() > text->height() + 1;
    // Text in a clipping item, such as a list that scrolls, may rightly lie off the stage.
    const bool offStage =
        !IsInsideClippingItem(text) && !stage.adjusted(-1, -1, 1, 1).contains(Engine::StageRect(*text));
    // Text inputs have no `truncated` property; the missing value reads as false.
    return text->property("truncated").toBool() || spills || offStage;
}

const QPointingDevice* TouchScreen()
{
    // Made and registered once, at the first touch. It belongs to `qApp`, so an application must
    // exist by then, and the pointer lasts no longer than that application.
    static const QPointingDevice* const device = [] {
        auto* made = new QPointingDevice("Touch screen", 1, QInputDevice::DeviceType::TouchScreen,
                                         QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10,
                                         0, {}, {}, qApp);
        QWindowSystemInterface::registerInputDevice(made);
        return made;
    }();
    return device;
}
}

// Replaces Qt's own animation timing, so that animations advance by the frame times they are
// given.
class Screen::Clock : public QAnimationDriver
{
public:
    Clock() { install(); }

    void Advance(Seconds frameTime)
    {
        _now += frameTime;
        if (isRunning())
            advance();
    }

    // Milliseconds since the last start, not since the clock was made: started at 1 s and now at
    // 2.5 s, it gives 1500.
    qint64 elapsed() const override { return qRound64((_now - _started).count() * 1000); }
    ulong Timestamp() const { return static_cast<ulong>(_now.count() * 1000); }

protected:
    void start() override
    {
        _started = _now;
        QAnimationDriver::start();
    }

private:
    // Begins at one second, so the first events carry the timestamp 1000 and not zero.
    Seconds _now{1};
    Seconds _started{};
};

Screen::Screen() : _clock(std::make_unique<Clock>()), _stage(std::make_unique<Engine::Stage>())
{
    // The window is never mapped, so nothing is painted but the pictures that a test asks for.
    _stage->Window().create();
    // Makes this the active window, so that key events have a focus to go to.
    QWindowSystemInterface::handleWindowActivated<Immediately>(&_stage->Window());
    Resize(Engine::Stage::DesignSize);
    // Qt remembers the pointer from the last test, and drops a move to where it already is.
    SendMouse(QEvent::MouseMove, {-1, -1}, Qt::NoButton);
}

Screen::~Screen()
{
    // A test may end between `MouseDown` and `MouseUp`. The release keeps the held button from
    // carrying over to the next screen.
    if (_buttons)
        SendMouse(QEvent::MouseButtonRelease, _pointer, Qt::LeftButton);
}

Engine::Scene& Screen::Load(const QString& scene)
{
    Engine::Scene& loaded = _stage->Scenes().Load(scene);
    Step();
    return loaded;
}

void Screen::Resize(QSize pixels)
{
    _stage->Window().resize(pixels);
    // Reports the new size at once, so that `Settle` already lays out for it.
    QWindowSystemInterface::handleGeometryChange<Immediately>(&_stage->Window(), {_stage->Window().position(), pixels});
    Settle();
}

void Screen::Step(int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        StepBy(Scheduler::DefaultFrameTime);
}

void Screen::StepBy(Seconds frameTime)
{
    // Waits in real time before the frame, so what a frame finds done does not depend on how fast
    // the other threads are.
    if (_awaitsBackgroundWork && !Engine::BackgroundWork::AwaitNone(std::chrono::minutes(2)))
        Fail("The work on other threads has not ended after two minutes");
    _stage->Step(frameTime);
    Settle();
    _clock->Advance(frameTime);
}

void Screen::Advance(double seconds)
{
    // Rounds to whole frames: if a frame took 20 ms, 0.035 s would be 1.75 frames and so 2. Less
    // than half a frame steps none.
    Step(qRound(Seconds(seconds) / Scheduler::DefaultFrameTime));
}

void Screen::RunUntil(const std::function<bool()>& condition, Seconds patience)
{
    // Patience is counted on the scheduler's clock, which is not real time. The condition is
    // tested first, so no frame is stepped if it already holds.
    const Seconds deadline = Scheduler::Current().Now() + patience;
    while (!condition())
    {
        if (Scheduler::Current().Now() > deadline)
            Fail("Still waiting after {} s. On screen: {}", patience.count(), fmt::join(Texts(), " | "));
        Step();
    }
}

void Screen::AwaitServer(const std::function<bool()>& condition)
{
    RunUntil(
        [&] {
            // Frames can run much faster than real time, so each test of the condition first gives
            // the other side 2 ms. With frames of 20 ms, the 120 s would be 6000 frames and at
            // least 12 real seconds.
            QThread::msleep(2);
            return condition();
        },
        Seconds(120));
}

void Screen::Click(const Target& target, Qt::MouseButton button)
{
    MouseDown(target, button);
    MouseUp(button);
}

void Screen::Hover(const Target& target)
{
    SendMouse(QEvent::MouseMove, WindowPosition(target), Qt::NoButton);
    Step();
}

void Screen::MouseDown(const Target& target, Qt::MouseButton button)
{
    // The press goes to `_pointer`, which this move sets.
    SendMouse(QEvent::MouseMove, WindowPosition(target), Qt::NoButton);
    SendMouse(QEvent::MouseButtonPress, _pointer, button);
    Step();
}

void Screen::MouseUp(Qt::MouseButton button)
{
    SendMouse(QEvent::MouseButtonRelease, _pointer, button);
    Step();
}

void Screen::Drag(const Target& from, const Target& to)
{
    // Fixed before the press, so the aim stays the same if the target moves during the drag.
    const QPointF end = WindowPosition(to);
    MouseDown(from);
    for (int stepsLeft = DragSteps; stepsLeft > 0; --stepsLeft)
    {
        // Dividing what is left by the steps left gives equal steps and ends exactly on the
        // target: over 80 units, 80 / 8 = 10, then 70 / 7 = 10, and at last 10 / 1.
        SendMouse(QEvent::MouseMove, _pointer + (end - _pointer) / stepsLeft, Qt::NoButton);
        Step();
    }
    MouseUp();
}

void Screen::Wheel(const Target& target, int notches)
{
    Hover(target);
    QWindow* window = &_stage->Window();
    QWindowSystemInterface::handleWheelEvent(window, _clock->Timestamp(), _pointer, window->mapToGlobal(_pointer), {},
                                             {0, notches * QWheelEvent::DefaultDeltasPerStep});
    // The wheel event was only queued, unlike the other input, so it is delivered here before the
    // frame.
    QWindowSystemInterface::flushWindowSystemEvents();
    Step();
}

void Screen::Tap(const Target& target)
{
    // `Touch` takes positions on the stage and maps them to the window itself, so the window
    // position is mapped back first.
    Touch({_stage->Root().mapFromScene(WindowPosition(target))});
    Touch({});
}

void Screen::Touch(const std::vector<QPointF>& fingers)
{
    QList<QWindowSystemInterface::TouchPoint> points;
    // A finger is known by its place in the list, and the last ones are lifted when the list gets
    // shorter. From {A, B} to {B}, finger 1 moves to B and finger 2 is lifted where it was.
    for (size_t finger = 0; finger < std::max(fingers.size(), _fingers.size()); ++finger)
    {
        const bool lifted = finger >= fingers.size();
        const QPointF position = _stage->Root().mapToScene((lifted ? _fingers : fingers)[finger]);
        QWindowSystemInterface::TouchPoint& point = points.emplace_back();
        point.id = static_cast<int>(finger) + 1;
        point.area = QRectF(_stage->Window().mapToGlobal(position), QSizeF());
        point.pressure = lifted ? 0 : 1;
        point.state = lifted                     ? QEventPoint::Released
                      : finger < _fingers.size() ? QEventPoint::Updated
                                                 : QEventPoint::Pressed;
    }
    // Stored before the frame, because `Settle` looks at it to see whether fingers are down.
    _fingers = fingers;
    QWindowSystemInterface::handleTouchEvent<Immediately>(&_stage->Window(), _clock->Timestamp(), TouchScreen(),
                                                          points);
    Step();
}

void Screen::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    KeyDown(key, modifiers);
    KeyUp(key, modifiers);
}

void Screen::KeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    SendKey(QEvent::KeyPress, key, modifiers);
    Step();
}

void Screen::KeyUp(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    SendKey(QEvent::KeyRelease, key, modifiers);
    Step();
}

void Screen::Type(const QString& text)
{
    // Letters and digits have their upper-case code as Qt key: "a" is sent as key 0x41 with the
    // text "a", and no Shift. All letters fall into one frame.
    for (const QChar letter : text)
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            SendKey(type, letter.toUpper().unicode(), {}, letter);
    Step();
}

std::vector<std::string> Screen::Texts() const
{
    std::vector<std::string> texts;
    for (const QQuickItem* item : Engine::Subtree(&_stage->Root()))
        if (const QString text = TextOf(item); !text.isEmpty())
            texts.push_back(text.toStdString());
    return texts;
}

bool Screen::Shows(const QString& text) const
{
    // Part of a text is enough, but it must lie within a single item.
    return std::ranges::any_of(Engine::Subtree(&_stage->Root()),
                               [&](const QQuickItem* item) { return TextOf(item).contains(text); });
}

std::vector<std::string> Screen::ClippedTexts() const
{
    // Sizes are right only after pending layout is done.
    Settle();
    std::vector<std::string> texts;
    for (const QQuickItem* item : Engine::Subtree(&_stage->Root()))
        if (const QString text = TextOf(item); !text.isEmpty() && IsClipped(item, _stage->Root().boundingRect()))
            texts.push_back(text.toStdString());
    return texts;
}

QImage Screen::Grab() const
{
    Settle();
    return _stage->Window().grabWindow();
}

void Screen::Screenshot(const QString& name) const
{
    const QDir folder(QCoreApplication::applicationDirPath() + "/../screenshots");
    Require(folder.mkpath(".") && Grab().save(folder.filePath(name + ".png"), nullptr, 80),
            "Cannot write the screenshot {}", name);
}

std::vector<QObject*> Screen::Named(const QString& name) const
{
    // Hidden items are included, and an empty name gives everything. Of the objects that are not
    // items, only direct children of an item are found.
    std::vector<QObject*> objects;
    for (QQuickItem* item : Engine::Subtree(&_stage->Root()))
    {
        objects.push_back(item);
        for (QObject* child : item->children())
            if (!child->isQuickItemType())
                objects.push_back(child);
    }
    std::erase_if(objects, [&](const QObject* object) { return !name.isEmpty() && !HasName(*object, name); });
    return objects;
}

QPointF Screen::WindowPosition(const Target& target) const
{
    Settle();
    // A target with neither item nor name is a point on the stage, and is not checked for anything
    // there.
    if (!target.Item && target.Name.isEmpty())
        return _stage->Root().mapToScene(target.Point);

    const std::vector<QQuickItem*> items = Engine::Subtree(&_stage->Root());
    // Searched from the end, so the last of several matches in the subtree wins.
    auto match = std::find_if(items.rbegin(), items.rend(), [&](const QQuickItem* item) {
        return (target.Item ? item == target.Item : HasName(*item, target.Name)) && CanBeSeen(item);
    });
    // Only if no visible item has the name is it taken as a text, which must match in full, unlike
    // in `Shows`.
    if (match == items.rend() && !target.Item)
        match =
            std::find_if(items.rbegin(), items.rend(), [&](const auto* item) { return TextOf(item) == target.Name; });
    if (match == items.rend())
        Fail("\"{}\" cannot be seen. On screen: {}", target.Item ? Engine::NameOf(*target.Item) : target.Name,
             fmt::join(Texts(), " | "));
    return (*match)->mapToScene((*match)->boundingRect().center());
}

void Screen::SendMouse(QEvent::Type type, QPointF position, Qt::MouseButton button)
{
    _pointer = position;
    // Qt expects the buttons as they are after the event: a press of the left one is sent with it
    // held, its release without it. A move leaves them alone, which is what makes a drag.
    if (type != QEvent::MouseMove)
        _buttons.setFlag(button, type == QEvent::MouseButtonPress);
    QWindow* window = &_stage->Window();
    QWindowSystemInterface::handleMouseEvent<Immediately>(window, _clock->Timestamp(), position,
                                                          window->mapToGlobal(position), _buttons, button, type);
}

void Screen::SendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWindowSystemInterface::handleKeyEvent<Immediately>(&_stage->Window(), _clock->Timestamp(), type, key, modifiers,
                                                        text);
}

/// What Qt does between and before the frames that it paints.
void Screen::Settle() const
{
    // Processing events does not carry out deferred deletes here, so these are sent separately.
    // Otherwise items given to `deleteLater` would linger in the scene.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QQuickWindowPrivate* window = QQuickWindowPrivate::get(&_stage->Window());
    // Qt may hold touch moves back until the next frame. None is painted here, so they are
    // delivered by hand.
    if (!_fingers.empty())
        window->deliveryAgentPrivate()->flushFrameSynchronousEvents(&_stage->Window());
    // Comes last, to lay out whatever the events above have changed.
    window->polishItems();
}
}
