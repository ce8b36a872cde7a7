#include "server/server_host.h"

#include "server/backend/backend_service.h"
#include "server/backend/mailer.h"
#include "server/store/database.h"
#include "server/transport/listener.h"
#include "server/transport/server_log.h"

#include <filesystem>

namespace Crovask::Server
{
ServerHost::ServerHost(ServerOptions options) : _options(std::move(options)) {}

ServerHost::~ServerHost()
{
    Stop();
}

void ServerHost::Start()
{
    std::error_code error;
    std::filesystem::create_directories(_options.DataFolder, error);
    if (error)
        throw std::runtime_error(
            fmt::format("cannot make the data folder {}: {}", _options.DataFolder.string(), error.message()));
    // Only its owner reads what the server keeps.
    std::filesystem::permissions(_options.DataFolder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);

    _database = Store::Database::Open(_options.Database, _options.DataFolder);

    _listener = std::make_unique<Listener>(_options.Host, _options.Port, _options.IoThreads, _options.WorkerThreads);

    Backend::BackendSettings backend;
    backend.ContentFolder = Backend::DefaultContentFolder(_options.DataFolder);
    backend.Mail = Backend::ReadMailSettings(_options.DataFolder);
    backend.Tls = !_options.Certificate.empty() && !_options.PrivateKey.empty();
    _backend = std::make_unique<Backend::BackendService>(*_database, std::move(backend));
    _listener->SetHttpService(_backend.get());
    _listener->Start();
    ServerLog::Info("Listening on {}, data in {}, database {}", Address(), _options.DataFolder.string(),
                    _database->Kind());
}

void ServerHost::Stop()
{
    if (!_listener)
        return;
    _listener->Stop();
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
