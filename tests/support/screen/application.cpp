#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace Crovask::Tests
{
namespace
{
void FailOnWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        std::puts(qUtf8Printable(message));
    else
        ADD_FAILURE() << "Qt warns: " << message.toStdString();
}

/// Gives every test program above the line a Qt that needs no display, GPU or sound card.
class OffscreenApplication : public testing::Environment
{
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
        qputenv("QML_DISABLE_DISK_CACHE", "1");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", _runtimeFolder.path().toLocal8Bit());
        qputenv("SDL_AUDIODRIVER", "dummy");
        _application = std::make_unique<QGuiApplication>(_argumentCount, _arguments);
        qInstallMessageHandler(FailOnWarning);
    }

    void TearDown() override
    {
        qInstallMessageHandler(nullptr);
        _application.reset();
    }

private:
    char _name[14] = "crovask-tests";
    char* _arguments[2] = {_name, nullptr};
    QTemporaryDir _runtimeFolder;
    int _argumentCount = 1;
    std::unique_ptr<QGuiApplication> _application;
};

[[maybe_unused]] const testing::Environment* const Application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication);
}
}
