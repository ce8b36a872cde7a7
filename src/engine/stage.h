#pragma once

#include "engine/services.h"
#include "runtime/event.h"
#include "runtime/scheduler.h"

#include <QObject>
#include <QSize>

#include <memory>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace Crovask::Engine
{
class Input;
class LifeCycle;
class SceneManager;
class Selection;

/// The window, all that stands in it, and the frame that moves them. There is one at a time.
///
/// Screens are laid out in design units on `Root()`, which is 1600 by 900 at 16:9, grows wider or taller for other
/// shapes, and is scaled to fill the window. A frame that changes nothing repaints nothing.
class Stage : public QObject
{
    Q_OBJECT

public:
    static constexpr QSize DesignSize{1600, 900};

    Stage();
    ~Stage() override;

    static Stage& Current();

    QQuickWindow& Window() const;
    QQuickItem& Root() const;
    QQmlEngine& Qml() const;
    Engine::Services& Services() const;
    Engine::Input& Input() const;
    Engine::Selection& Selection() const;
    SceneManager& Scenes() const;
    LifeCycle& Objects() const;

    /// Window pixels to a design unit.
    double Scale() const;

    /// QML source that may use every floor's types, compiled once. The caller checks whether it is ready.
    QQmlComponent& Compile(const QString& source);

    /// One frame: input, starts, updates and ticks, routines, queued continuations, animators and timelines, late
    /// updates, end-of-frame waits, destruction.
    void Step(Seconds deltaTime);

    std::uint64_t FrameCount() const { return _frameCount; }

    /// The length of the current frame in seconds, and the same averaged over the last few.
    double DeltaTime() const { return _deltaTime; }
    double SmoothDeltaTime() const { return _smoothDeltaTime; }

    /// While the condition holds, each displayed frame is followed by as many frames of the scheduler as fit in it, in
    /// which no time passes. A silent replay is done in a moment this way, and the loading screen still moves.
    Task<> HurryWhile(std::function<bool()> condition);

    /// Asks whoever runs the frames to stop.
    void Quit();
    bool IsQuitting() const { return _quitting; }

    /// The services' turn in each frame, after the components' updates.
    Event<> Ticked;

    /// Raised once by `Quit`, while everything still stands.
    Event<> Quitting;

    /// The pace: a frame for each `VSyncCount` refreshes of the screen or, when that is 0, `TargetFrameRate` a second
    /// (-1 for the screen's own rate).
    int TargetFrameRate = -1;
    int VSyncCount = 1;

    /// Something is now drawn larger or smaller than it was: the window was resized, or a camera zoomed.
    Q_SIGNAL void magnificationChanged();

private:
    struct Machinery;

    void FitRootToWindow();
    void RunHurriedFrames();

    std::unique_ptr<Machinery> _machinery;
    std::uint64_t _frameCount = 0;
    double _deltaTime = 0;
    double _smoothDeltaTime = Scheduler::DefaultFrameTime.count();
    int _hurries = 0;
    bool _quitting = false;
};
}
