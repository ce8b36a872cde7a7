#include "boot/console_log.h"

#include "runtime/enum.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace Crovask::BootScene
{
namespace
{
void Print(Log::Level level, std::string_view line)
{
    std::fputs(fmt::format("[{}] {}\n", EnumName(level), line).c_str(), stderr);
}

/// Qt's complaints about a driver or a desktop are warnings to us: an error would stop the boot.
void OnQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const Log::Level level = type == QtDebugMsg  ? Log::Level::Debug
                             : type == QtInfoMsg ? Log::Level::Info
                                                 : Log::Level::Warning;
    const bool onMainThread = qApp && QThread::currentThread() == qApp->thread();
    (onMainThread ? Log::Write : Print)(level, message.toStdString());
}
}

Subscription LogToConsole(Log::Level lowest)
{
    qInstallMessageHandler(OnQtMessage);
    return Log::Listen(lowest, Print);
}
}
