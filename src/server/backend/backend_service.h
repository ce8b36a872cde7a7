#pragma once

#include "server/backend/backend_settings.h"
#include "server/transport/http_service.h"

#include <memory>
#include <set>
#include <string>

namespace Crovask::Server::Store
{
class Database;
}

namespace Crovask::Server::Backend
{
class CallTable;
class TitleContent;
class Mailer;
class HashPool;

/// The backend: accounts, sign-in and sessions, statistics and player data, friends, title content, leaderboards,
/// inventory and the server functions, as the HTTP calls of protocol/backend. It keeps nothing in memory that
/// matters: any number of processes on one database answer alike.
class BackendService final : public IHttpService
{
public:
    BackendService(Store::Database& database, BackendSettings settings);
    ~BackendService() override;
    BackendService(const BackendService&) = delete;
    BackendService& operator=(const BackendService&) = delete;

    HttpResponse Handle(const HttpRequest& request) override;

    const BackendSettings& Settings() const { return _settings; }
    /// The calls that wait for a hash now, running or queued.
    std::size_t HashesWaiting() const;
    /// The names of every call and server function that it serves.
    std::set<std::string> Served() const;
    /// How many hashes may run and wait at once.
    std::size_t HashCapacity() const;

private:
    HttpResponse Call(const HttpRequest& request, std::string_view name);
    HttpResponse File(const HttpRequest& request, std::string_view path);
    std::string PlayerOfToken(const HttpRequest& request, std::string& tokenHash);
    void FillDisplayNameKeys();

    Store::Database& _database;
    BackendSettings _settings;
    std::unique_ptr<TitleContent> _title;
    std::unique_ptr<Mailer> _mailer;
    std::unique_ptr<HashPool> _hashes;
    std::unique_ptr<CallTable> _calls;
};
}
