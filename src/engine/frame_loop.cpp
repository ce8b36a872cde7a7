/*
 * Drives the stage from a Qt timer: a tick steps it by the real time since the last step, then
 * adapts the interval to the screen or the frame cap. A stage that quits ends the event loop, and
 * the end of the event loop quits the stage.
 */
#include "engine/frame_loop.h"

#include "engine/stage.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace Crovask::Engine
{
namespace
{
using Clock = std::chrono::steady_clock;

/// A stall, such as a scene that loads, must not swallow the animation that follows it.
constexpr Seconds LongestFrame{0.25};

// The cap counts only while VSyncCount is 0. At 60 Hz with a VSyncCount of 2 the result is 1000 /
// 30, cut to 33.
int FrameMilliseconds(const Stage& stage)
{
    const QScreen* screen = stage.Window().screen();
    const double refreshRate = screen && screen->refreshRate() > 0 ? screen->refreshRate() : 60;
    const bool capped = stage.TargetFrameRate > 0 && stage.VSyncCount == 0;
    return static_cast<int>(1000 / (capped ? stage.TargetFrameRate : refreshRate / std::max(stage.VSyncCount, 1)));
}
}

int RunFrameLoop(Stage& stage)
{
    QTimer timer;
    Clock::time_point lastFrame = Clock::now();
    QObject::connect(&timer, &QTimer::timeout, &stage, [&] {
        const Clock::time_point now = Clock::now();
        if (!stage.IsQuitting())
            stage.Step(std::min<Seconds>(now - std::exchange(lastFrame, now), LongestFrame));
        // Asked again, because the step itself may have quit the stage.
        if (stage.IsQuitting())
            QCoreApplication::exit();
        else if (const int interval = FrameMilliseconds(stage); interval != timer.interval())
            timer.setInterval(interval);
    });
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(FrameMilliseconds(stage));

    const int exitCode = QGuiApplication::exec();
    stage.Quit();
    return exitCode;
}
}
