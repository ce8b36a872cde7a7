/*
 * Owns the window, the QML engine and all the engine's subsystems, and drives them one frame at a
 * time. The constructor builds them in order of dependence and then makes itself the current
 * stage, through which the rest of the engine reaches them. Step fixes the order of input, object
 * hooks, tasks, selection and destruction within a frame. The destructor empties the scenes and
 * services while everything they may call still stands, and only then frees the machinery.
 */
#include "engine/stage.h"

#include "engine/guarded.h"
#include "engine/input/input.h"
#include "engine/objects/life_cycle.h"
#include "engine/objects/scene_manager.h"
#include "engine/resources.h"
#include "engine/selection/selection.h"
#include "engine/view/emblem.h"
#include "runtime/error.h"
#include "runtime/scope_exit.h"

#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThreadPool>
#include <private/qquickpixmapcache_p.h>
#include <private/qquickwindow_p.h>

#include <algorithm>
#include <cmath>

namespace Crovask::Engine
{
namespace
{
constexpr std::chrono::milliseconds HurryBudget{14};
constexpr double Smoothing = 0.2;

Stage* current = nullptr;

/// Qt 6.4's software renderer frees the texture of a picture only in the frame after the picture has gone, and so leaks
/// all that are left when its window closes.
void FreeSoftwareTextures(QQuickWindow& window)
{
    if (window.rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return;
    QQuickPixmap::purgeCache();
    QQuickWindowPrivate::get(&window)->context->endSync();
}
}

/// In the order of making; each may use those before it to the very end.
struct Stage::Machinery
{
    Scheduler Tasks;
    QQmlEngine Qml;
    std::map<QString, QQmlComponent> Compiled;
    LifeCycle Objects;
    QQuickWindow Window;
    QQuickItem Root{Window.contentItem()};
    Engine::Selection Selection{Root};
    // Empty until the end of Stage's constructor, so Input() must not be called before that.
    std::optional<Engine::Input> Input;
    SceneManager Scenes{Root};
    Engine::Services Services;
};

Stage::Stage()
{
    Require(current == nullptr, "There is a stage already");
    // The floors' types must be known to QML before any source that imports them is compiled.
    RegisteredModules();
    // Qt shares out every small fill among this pool, and waking many threads for each makes a software frame several
    // times dearer.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    _machinery = std::make_unique<Machinery>();
    // Set once the machinery stands, so a failure before this point leaves no current stage
    // behind.
    current = this;

    Qml().addImportPath(ResourceRoot());
    // The engine takes ownership of the provider.
    Qml().addImageProvider("emblem", new EmblemProvider);
    // Scaling about the top left keeps the root's corner on the window's corner at every scale.
    Root().setTransformOrigin(QQuickItem::TopLeft);
    Window().setColor(Qt::black);
    Window().resize(DesignSize);
    connect(&Window(), &QWindow::widthChanged, this, &Stage::FitRootToWindow);
    connect(&Window(), &QWindow::heightChanged, this, &Stage::FitRootToWindow);
    // The resize above came before the connections, so the first fit is made by hand.
    FitRootToWindow();
    _machinery->Input.emplace(Root(), Selection());
}

Stage::~Stage()
{
    // Unwind first, free last: tasks, then scenes, then the services that both were using.
    _machinery->Tasks.CancelUnscopedTasks();
    for (QQuickItem* object : Root().childItems())
        Destroy(object);
    Objects().DestroyDoomed();
    // Deferred deletions normally wait for the event loop, which may not run again before the
    // engine is freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Ends tasks that were started while the scenes were being destroyed.
    _machinery->Tasks.CancelUnscopedTasks();
    // Runs while the stage is still current, so a service's destructor can reach it.
    Services().Clear();
    FreeSoftwareTextures(Window());
    _machinery.reset();
    current = nullptr;
}

Stage& Stage::Current()
{
    Require<std::logic_error>(current != nullptr, "There is no stage");
    return *current;
}

QQuickWindow& Stage::Window() const
{
    return _machinery->Window;
}

QQuickItem& Stage::Root() const
{
    return _machinery->Root;
}

QQmlEngine& Stage::Qml() const
{
    return _machinery->Qml;
}

Services& Stage::Services() const
{
    return _machinery->Services;
}

Input& Stage::Input() const
{
    return *_machinery->Input;
}

Selection& Stage::Selection() const
{
    return _machinery->Selection;
}

SceneManager& Stage::Scenes() const
{
    return _machinery->Scenes;
}

LifeCycle& Stage::Objects() const
{
    return _machinery->Objects;
}

double Stage::Scale() const
{
    return Root().scale();
}

QQmlComponent& Stage::Compile(const QString& source)
{
    // Each text is compiled once and kept, a failed one with its errors. Entries of a std::map
    // stay where they are, so the references returned remain valid as more are added.
    const auto [entry, isNew] = _machinery->Compiled.try_emplace(source, &Qml());
    if (isNew)
    {
        QByteArray imports = "import QtQuick; import QtQuick.Layouts; ";
        for (const std::string& module : RegisteredModules())
            imports += "import " + QByteArray::fromStdString(module) + "; ";
        // The new entry is already counted, so the first text gets the number 1 and each later one
        // the next, which keeps the URLs distinct.
        entry->second.setData(imports + source.toUtf8(),
                              QUrl(QString("qrc:/inline/%1").arg(_machinery->Compiled.size())));
    }
    return entry->second;
}

void Stage::Step(Seconds deltaTime)
{
    Scheduler& tasks = _machinery->Tasks;
    ++_frameCount;
    _deltaTime = deltaTime.count();
    // Moves a fifth of the way to the newest frame time: from 0.016 s, a frame of 0.036 s gives
    // 0.020 s.
    _smoothDeltaTime = std::lerp(_smoothDeltaTime, _deltaTime, Smoothing);
    tasks.BeginFrame(deltaTime);

    Input().Update(_deltaTime);
    // Start comes before Update, so an object is started before its first update.
    Objects().Start();
    Objects().Update(_deltaTime);
    Guarded([this] { Ticked.Raise(); });
    tasks.ResumeFrameWaits();
    tasks.ResumeQueued();
    Objects().Animate(_deltaTime);
    Objects().LateUpdate(_deltaTime);
    tasks.ResumeEndOfFrameWaits();
    // Comes after the end-of-frame tasks, so the selections they ask for still count in this
    // frame, and before doomed objects are freed.
    Selection().EndFrame();
    Objects().DestroyDoomed();
    RunHurriedFrames();
}

Task<> Stage::HurryWhile(std::function<bool()> condition)
{
    ++_hurries;
    // Counts down however the task ends, by cancellation or an exception too; a count left behind
    // would use up the hurry budget in every later frame.
    const ScopeExit calm([this] { --_hurries; });
    while (condition())
        co_await NextFrame();
}

void Stage::RunHurriedFrames()
{
    const QDeadlineTimer deadline(HurryBudget, Qt::PreciseTimer);
    // Only the scheduler is stepped, with no time passing, so input and object updates stay at one
    // per real frame. The deadline is checked between steps, so a long step can overrun it.
    while (_hurries > 0 && !deadline.hasExpired())
        _machinery->Tasks.Step(Seconds::zero());
}

void Stage::Quit()
{
    // The flag is set before the event is raised, so a listener that calls Quit again does not
    // raise it twice.
    if (!std::exchange(_quitting, true))
        Guarded([this] { Quitting.Raise(); });
}

void Stage::FitRootToWindow()
{
    const QSizeF pixels = Window().size();
    // An empty window would give a scale of zero and a division by it below; the last fit stays
    // instead.
    if (pixels.isEmpty())
        return;
    // The tighter side sets the scale and the root grows along the other. A window twice as wide
    // and three times as high as DesignSize gives a scale of 2 and a root of the design width and
    // 1.5 times its height, so the root is not smaller than DesignSize either way.
    const double scale = std::min(pixels.width() / DesignSize.width(), pixels.height() / DesignSize.height());
    Root().setScale(scale);
    Root().setSize(pixels / scale);
    Q_EMIT magnificationChanged();
}
}
