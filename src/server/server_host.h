#pragma once

#include "server/server_options.h"

#include <memory>
#include <string>

namespace Crovask::Server
{
class Listener;
namespace Relay
{
class RelayService;
class SharedRoomDirectory;
}
namespace Store
{
class Database;
}
namespace Backend
{
class BackendService;
}

/// One crovask-server: the listener and the services behind it, wired by hand. Tests make one in their own process;
/// the program makes one in main.
class ServerHost
{
public:
    explicit ServerHost(ServerOptions options);
    ~ServerHost();
    ServerHost(const ServerHost&) = delete;
    ServerHost& operator=(const ServerHost&) = delete;

    /// Opens the data folder and the database, binds the port and starts serving. Throws with a reason a person can
    /// act on when any of it cannot be had.
    void Start();
    /// Stops taking new rooms and connections, ends the rest cleanly, and returns once every thread has ended.
    void Stop();

    /// Where players connect, such as "ws://127.0.0.1:7480".
    std::string Address() const;
    std::uint16_t Port() const;
    const ServerOptions& Options() const { return _options; }
    /// The database that --database names, open once `Start` has returned.
    Store::Database& Database() const { return *_database; }

private:
    void StartBackend();
    void StartRelay();
    /// Where other relay nodes send clients to reach this one.
    std::string NodeAddress() const;

    ServerOptions _options;
    std::unique_ptr<Store::Database> _database;
    std::unique_ptr<Backend::BackendService> _backend;
    std::unique_ptr<Listener> _listener;
    std::unique_ptr<Relay::RelayService> _relay;
    Relay::SharedRoomDirectory* _sharedRooms = nullptr;
};
}
