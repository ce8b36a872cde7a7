#pragma once

#include <QProcess>
#include <QString>

#include <string>

namespace Crovask::Sim::Online
{
/// A child that dies with this process, however it ends, and holds none of its connections open.
void DiesWithUs(QProcess& child);

/// A child program next to this one.
QString Sibling(const char* name);

/// crovask-server, started beside this program on a free loopback port with the given data folder, and stopped when
/// this goes. Its log goes to a file beside the folder, named as the folder with ".log" added.
class OwnServer
{
public:
    explicit OwnServer(const QString& dataFolder);
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    /// Where it listens, as ws://HOST:PORT; empty when it could not start.
    const std::string& Address() const { return _address; }

    /// Ends it as an operator would (SIGTERM), or as a crash would (SIGKILL), and waits until it has gone; one that has
    /// not gone after 10 s is killed.
    void Stop(bool crash = false);
    /// Starts it again where it listened before, on the same data folder, when it has been stopped. False when it
    /// could not start there.
    bool Restart();
    bool IsRunning() const { return _process.state() != QProcess::NotRunning; }

private:
    /// Gives the address that it prints once it listens; empty when it does not.
    std::string Launch(const QString& port);

    QProcess _process;
    QString _dataFolder;
    std::string _address;
};
}
