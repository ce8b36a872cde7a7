#include "server/server_host.h"

#include "server/backend/backend_service.h"
#include "server/backend/mailer.h"
#include "server/backend/sessions.h"
#include "server/relay/relay_service.h"
#include "server/relay/room_directory.h"
#include "server/relay/shared_room_directory.h"
#include "server/store/database.h"
#include "server/transport/listener.h"
#include "server/transport/open_files.h"
#include "server/transport/server_log.h"

#include <filesystem>

namespace Crovask::Server
{
namespace
{
/// A folder the server makes is its owner's alone. One that an operator made is left as he made it, but the server's
/// own files in it must be: a file that others may read is refused rather than used, or made private behind his back.
void OpenDataFolder(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const bool made = fs::create_directories(folder, error);
    if (error)
        throw std::runtime_error(fmt::format("cannot make the data folder {}: {}", folder.string(), error.message()));
    if (made)
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    for (const char* own : {"crovask.db", "crovask.db-wal", "crovask.db-shm", "outbox"})
    {
        const fs::file_status status = fs::status(folder / own, error);
        if (error || !fs::exists(status))
            continue;
        if ((status.permissions() & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
            throw std::runtime_error(fmt::format("{} is open to others than its owner; make it private (chmod go= {}) "
                                                 "and start again",
                                                 (folder / own).string(), (folder / own).string()));
    }
}
}

ServerHost::ServerHost(ServerOptions options) : _options(std::move(options)) {}

ServerHost::~ServerHost()
{
    Stop();
}

void ServerHost::Start()
{
    OpenDataFolder(_options.DataFolder);
    _database = Store::Database::Open(_options.Database, _options.DataFolder);

    for (const std::string& lowered : FitLimitsToMachine(_options.Limits, OpenFilesAllowed()))
        ServerLog::Warning("Limit {}", lowered);
    ServerLog::Info("Limits: {}", SummariseLimits(_options.Limits));
    // The calls that wait for a hash hold a worker each while they wait, so the workers that answer everything
    // else come on top of them.
    const Backend::BackendSettings& backend = _options.Limits.Backend;
    _listener = std::make_unique<Listener>(_options.Host, _options.Port, _options.IoThreads,
                                           _options.WorkerThreads + backend.HashThreads +
                                               static_cast<unsigned>(backend.HashQueue),
                                           _options.Limits.Listener);
    if (!_options.Certificate.empty() && !_options.PrivateKey.empty())
        _listener->SetTls(_options.Certificate, _options.PrivateKey);
    StartBackend();
    StartRelay();
    _listener->Start();
    if (_sharedRooms)
        _sharedRooms->SetNode(NodeAddress());
    ServerLog::Info("Listening on {}, data in {}, database {}", Address(), _options.DataFolder.string(),
                    _database->Kind());
}

void ServerHost::StartBackend()
{
    Backend::BackendSettings backend = _options.Limits.Backend;
    backend.ContentFolder = Backend::DefaultContentFolder(_options.DataFolder);
    backend.Mail = Backend::ReadMailSettings(_options.DataFolder);
    backend.Tls = !_options.Certificate.empty() && !_options.PrivateKey.empty();
    _backend = std::make_unique<Backend::BackendService>(*_database, std::move(backend));
    _listener->SetHttpService(_backend.get());
}

void ServerHost::StartRelay()
{
    // Nodes that share a PostgreSQL share their rooms through it; a node on its own keeps them in memory.
    std::unique_ptr<Relay::IRoomDirectory> directory;
    if (_database->Kind() == "postgresql")
    {
        auto shared = std::make_unique<Relay::SharedRoomDirectory>(*_database);
        _sharedRooms = shared.get();
        directory = std::move(shared);
    }
    else
    {
        directory = std::make_unique<Relay::LocalRoomDirectory>();
    }
    // The relay and the backend are one server: a member who has signed in is the player of his session.
    Relay::MemberIds ids;
    ids.SessionPlayer = [&database = *_database, now = _backend->Settings().Now](std::string_view ticket) {
        return Backend::PlayerOfSession(database, now(), ticket);
    };
    _relay = std::make_unique<Relay::RelayService>(_listener->Contexts(), std::move(directory),
                                                   _options.PublicAddress.empty() ? "relay" : _options.PublicAddress,
                                                   std::move(ids), _options.Limits.Relay);
    _listener->SetWebSocketService(_relay.get());
}

std::string ServerHost::NodeAddress() const
{
    return _options.PublicAddress.empty() ? Address() : _options.PublicAddress;
}

void ServerHost::Stop()
{
    if (!_listener)
        return;
    // The relay ends its rooms while the threads still run; its rooms and timers go before the threads' contexts.
    if (_relay)
        _relay->Shutdown();
    _listener->Stop();
    _sharedRooms = nullptr;
    _relay.reset();
    _listener.reset();
    _backend.reset();
}

std::string ServerHost::Address() const
{
    return _options.Address(Port());
}

std::uint16_t ServerHost::Port() const
{
    return _listener ? _listener->Port() : 0;
}
}
