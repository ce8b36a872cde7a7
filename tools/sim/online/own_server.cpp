#include "sim/online/own_server.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <sys/prctl.h>

namespace Crovask::Sim::Online
{
void DiesWithUs(QProcess& child)
{
    child.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

QString Sibling(const char* name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

OwnServer::OwnServer(const QString& dataFolder)
{
    DiesWithUs(_process);
    // Nobody reads the server's log while the games run, and a pipe that fills would stop the server.
    _process.setStandardErrorFile(dataFolder + ".log");
    _process.start(Sibling("crovask-server"), {"--port", "0", "--data", dataFolder});
    if (_process.waitForStarted(10000) && _process.waitForReadyRead(20000))
        _address = _process.readLine().trimmed().toStdString();
}

OwnServer::~OwnServer()
{
    _process.terminate();
    if (!_process.waitForFinished(10000))
        _process.kill();
}
}
