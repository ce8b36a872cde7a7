#pragma once

#include "engine/objects/objects.h"
#include "engine/objects/scene_manager.h"
#include "engine/stage.h"
#include "engine/text.h"
#include "runtime/error.h"

#include <QImage>
#include <gmock/gmock.h>

#include <memory>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out);

namespace Crovask::Tests
{
/// What a test points at: an item, a point in design units, or a name. A name is an object name, a QML id or, failing
/// those, a text on screen; the frontmost visible match is meant.
struct Target
{
    Target(QQuickItem& item) : Item(&item) {}
    Target(QQuickItem* item) : Item(item) {}
    Target(QPointF point) : Point(point) {}
    Target(QString name) : Name(std::move(name)) {}
    Target(const char* name) : Name(name) {}
    Target(const std::string& name) : Name(Engine::ToQString(name)) {}

    QQuickItem* Item = nullptr;
    QPointF Point;
    QString Name;
};

/// A stage in an offscreen window, on a virtual clock that also drives QML's own animations. Input goes in through the
/// window, as a player's does, and each input is followed by a frame. A QML warning fails the test.
class Screen
{
public:
    static constexpr Seconds Patience{60};

    Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    ~Screen();

    Engine::Stage& Stage() const { return *_stage; }
    Engine::Services& Services() const { return _stage->Services(); }

    /// Makes QML such as "OKDialog { anchors.fill: parent }", and runs a frame.
    template <typename T = QQuickItem>
    T& Show(const QString& source, const QVariantMap& properties = {})
    {
        T& shown = Engine::Instantiate<T>(source, &_stage->Root(), properties);
        Step();
        return shown;
    }

    Engine::Scene& Load(const QString& scene);
    void Resize(QSize pixels);

    // Time.
    void Step(int frames = 1);
    void StepBy(Seconds frameTime);
    void Advance(double seconds);

    /// Throws when the condition still does not hold after `patience`.
    void RunUntil(const std::function<bool()>& condition, Seconds patience = Patience);
    /// For a server, which answers in real time while the frames pass on the game's own clock: each frame waits a
    /// little of the wall clock's, for two minutes of the game's at most.
    void AwaitServer(const std::function<bool()>& condition);
    /// Whether each frame first waits for the work handed to other threads (the default), as a test of what the screen
    /// shows wants. A bench that measures how long the screen stands still lets its frames run on.
    void AwaitBackgroundWork(bool awaits) { _awaitsBackgroundWork = awaits; }

    template <typename T>
    T Await(Task<T> task, Seconds patience = Patience)
    {
        RunUntil([&] { return task.IsDone(); }, patience);
        return task.Result();
    }

    // Input. Each throws when its target is not on screen.
    void Click(const Target& target, Qt::MouseButton button = Qt::LeftButton);
    void Hover(const Target& target);
    void MouseDown(const Target& target, Qt::MouseButton button = Qt::LeftButton);
    void MouseUp(Qt::MouseButton button = Qt::LeftButton);
    void Drag(const Target& from, const Target& to);
    void Wheel(const Target& target, int notches);
    void Tap(const Target& target);

    /// Puts exactly these fingers on the screen, moving those that are there already; none lifts them all.
    void Touch(const std::vector<QPointF>& fingers);
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void KeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void KeyUp(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void Type(const QString& text);

    // Looking.

    /// The first object of that type, shown or not, with that object name or QML id (or any, for an empty name).
    template <typename T = QQuickItem>
    T& Find(const QString& name = {}) const
    {
        for (QObject* object : Named(name))
            if (auto* match = dynamic_cast<T*>(object))
                return *match;
        Fail("There is no {} named \"{}\"", T::staticMetaObject.className(), name);
    }

    /// The texts that can be seen, in the order of the scene.
    std::vector<std::string> Texts() const;

    /// Whether a text that can be seen contains this.
    bool Shows(const QString& text) const;

    /// The texts that are cut short, spill out of their box or cross the edge of the window.
    std::vector<std::string> ClippedTexts() const;

    QImage Grab() const;

    /// Writes build/<preset>/screenshots/<name>.png.
    void Screenshot(const QString& name) const;
    /// At the smallest window that we support and at the widest, where no text may be cut short, a picture each
    /// (`<name>_<width>x<height>`); then back at the usual size. Inline, since the tools that drive a screen link no
    /// test framework.
    void Inspect(const QString& name)
    {
        for (const QSize size : {QSize(1280, 720), QSize(2560, 1080)})
        {
            Resize(size);
            const QString shot = QString("%1_%2x%3").arg(name).arg(size.width()).arg(size.height());
            EXPECT_THAT(ClippedTexts(), testing::IsEmpty()) << shot.toStdString();
            Screenshot(shot);
        }
        Resize(Engine::Stage::DesignSize);
    }

private:
    class Clock;

    std::vector<QObject*> Named(const QString& name) const;
    QPointF WindowPosition(const Target& target) const;
    void SendMouse(QEvent::Type type, QPointF position, Qt::MouseButton button);
    void SendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = {});
    void Settle() const;

    std::unique_ptr<Clock> _clock;
    std::unique_ptr<Engine::Stage> _stage;
    QPointF _pointer;
    Qt::MouseButtons _buttons;
    std::vector<QPointF> _fingers;
    bool _awaitsBackgroundWork = true;
};
}
