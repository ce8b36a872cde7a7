#include "sim/online/own_server.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <utility>

namespace Crovask::Sim::Online
{
void DiesWithUs(QProcess& child)
{
    child.setChildProcessModifier([] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Sockets are opened here without close-on-exec, so a child would keep a copy of every connection that this
        // process holds, such as a soak's proxies' lines of other games: one that the proxy cuts would stay open for
        // both its ends as long as the child lives. The child keeps its standard three and nothing more.
        if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
        {
            rlimit files{};
            getrlimit(RLIMIT_NOFILE, &files);
            for (int fd = 3; std::cmp_less(fd, files.rlim_cur); ++fd)
                fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    });
}

QString Sibling(const char* name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

OwnServer::OwnServer(const QString& dataFolder) : _dataFolder(dataFolder)
{
    DiesWithUs(_process);
    _address = Launch("0");
}

OwnServer::~OwnServer()
{
    Stop();
}

std::string OwnServer::Launch(const QString& port)
{
    // Nobody reads the server's log while the games run, and a pipe that fills would stop the server. A server
    // started again writes on after the lines of the last one.
    _process.setStandardErrorFile(_dataFolder + ".log", QIODevice::Append);
    // Every machine of these games comes from this one address, where a server open to strangers would see one
    // address a player: new accounts from an address are not held back here. Its thread runs late when the machine
    // runs many games at once, which says nothing of the server, so it makes rooms however late or busy it runs.
    _process.start(Sibling("crovask-server"), {"--port", port, "--data", _dataFolder, "--accounts-per-address",
                                               "1000000", "--busy-lag-ms", "0", "--busy-percent", "0"});
    if (_process.waitForStarted(10000) && _process.waitForReadyRead(20000))
        return _process.readLine().trimmed().toStdString();
    return {};
}

void OwnServer::Stop(bool crash)
{
    if (!IsRunning())
        return;
    if (crash)
        _process.kill();
    else
        _process.terminate();
    if (!_process.waitForFinished(10000))
        _process.kill();
    _process.waitForFinished(10000);
}

bool OwnServer::Restart()
{
    if (IsRunning())
        return true;
    const QString port = QString::fromStdString(_address).section(':', -1);
    return !_address.empty() && Launch(port) == _address;
}
}
