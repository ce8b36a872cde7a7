#include "support/screen/offscreen_application.h"

#include <QGuiApplication>

namespace Crovask::Tests
{
OffscreenApplication::OffscreenApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", _runtimeFolder.path().toLocal8Bit());
    qputenv("SDL_AUDIODRIVER", "dummy");
    _application = std::make_unique<QGuiApplication>(_argumentCount, _arguments);
}

OffscreenApplication::~OffscreenApplication() = default;
}
