#include "support/screen/offscreen_application.h"

#include "engine/resources.h"

#include <QGuiApplication>

namespace Crovask::Tests
{
OffscreenApplication::OffscreenApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // The disk cache would keep compiled copies of the .qml files that a debug build reads from the source tree. The
    // byte code that a release carries is taken as the game takes it.
    if (Engine::ResourceRoot()[0] != ':')
        qputenv("QML_DISABLE_DISK_CACHE", "1");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", _runtimeFolder.path().toLocal8Bit());
    qputenv("SDL_AUDIODRIVER", "dummy");
    _application = std::make_unique<QGuiApplication>(_argumentCount, _arguments);
}

OffscreenApplication::~OffscreenApplication() = default;
}
