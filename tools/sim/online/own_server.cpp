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

OwnServer::OwnServer(const QString& dataFolder) : _dataFolder(dataFolder)
{
    DiesWithUs(_process);
    Start("0");
}

void OwnServer::Start(const QString& port)
{
    // Nobody reads the server's log while the games run, and a pipe that fills would stop the server. A server
    // started again writes on after the lines of the last one.
    _process.setStandardErrorFile(_dataFolder + ".log", QIODevice::Append);
    _process.start(Sibling("crovask-server"), {"--port", port, "--data", _dataFolder});
    if (_process.waitForStarted(10000) && _process.waitForReadyRead(20000))
        _address = _process.readLine().trimmed().toStdString();
}

void OwnServer::Stop(bool crash)
{
    if (crash)
        _process.kill();
    else
        _process.terminate();
    if (!_process.waitForFinished(10000))
        _process.kill();
    _process.waitForFinished(5000);
}

bool OwnServer::Restart()
{
    const std::string before = std::exchange(_address, {});
    const auto colon = before.rfind(':');
    if (colon == std::string::npos)
        return false;
    Start(QString::fromStdString(before.substr(colon + 1)));
    return _address == before;
}

OwnServer::~OwnServer()
{
    _process.terminate();
    if (!_process.waitForFinished(10000))
        _process.kill();
}
}
