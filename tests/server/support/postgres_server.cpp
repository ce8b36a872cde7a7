#include "server/support/postgres_server.h"

#include <fmt/format.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace Crovask::Tests
{
namespace
{
std::filesystem::path Binaries()
{
    for (const char* version : {"17", "16", "15"})
    {
        const std::filesystem::path folder = fmt::format("/usr/lib/postgresql/{}/bin", version);
        if (std::filesystem::exists(folder / "initdb"))
            return folder;
    }
    throw std::runtime_error("PostgreSQL's server is not installed: scripts/setup installs the package postgresql");
}

/// Tests run as root, which PostgreSQL refuses to run as; it runs as its own user, which owns the folder.
std::string AsPostgres()
{
    return geteuid() == 0 ? "runuser -u postgres -- " : "";
}
}

PostgresServer::PostgresServer()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "crovask-postgres-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder for PostgreSQL");
    _folder = pattern;
    if (geteuid() == 0)
        Run(fmt::format("chown postgres:postgres '{}'", _folder.string()));
    const std::filesystem::path bin = Binaries();
    Run(fmt::format("{}'{}/initdb' -D '{}/data' -U postgres -A trust -E UTF8 --no-sync >'{}/initdb.log' 2>&1",
                    AsPostgres(), bin.string(), _folder.string(), _folder.string()));
    // No TCP at all: only the socket in the folder. fsync stays on, so that what it measures is what it would be.
    Run(fmt::format("{}'{}/pg_ctl' -D '{}/data' -l '{}/server.log' -w -s -o \"-c listen_addresses='' -k '{}' "
                    "-c max_connections=200 -c shared_buffers=128MB\" start",
                    AsPostgres(), bin.string(), _folder.string(), _folder.string(), _folder.string()));
    _running = true;
}

PostgresServer::~PostgresServer()
{
    try
    {
        if (_running)
            Run(fmt::format("{}'{}/pg_ctl' -D '{}/data' -m immediate -w -s stop", AsPostgres(), Binaries().string(),
                            _folder.string()));
    }
    catch (const std::exception&)
    {}
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

PostgresServer& PostgresServer::Shared()
{
    static PostgresServer server;
    return server;
}

std::string PostgresServer::Address(const std::string& database) const
{
    return fmt::format("postgresql:///{}?host={}&user=postgres", database, _folder.string());
}

std::string PostgresServer::NewDatabase()
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const std::string name = fmt::format("test_{}_{}", getpid(), ++_databases);
    PGconn* connection = PQconnectdb(Address("postgres").c_str());
    if (PQstatus(connection) != CONNECTION_OK)
    {
        const std::string reason = PQerrorMessage(connection);
        PQfinish(connection);
        throw std::runtime_error("cannot reach the test's PostgreSQL: " + reason);
    }
    PGresult* result = PQexec(connection, fmt::format("CREATE DATABASE {}", name).c_str());
    const bool made = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    PQfinish(connection);
    if (!made)
        throw std::runtime_error("cannot make a database in the test's PostgreSQL");
    return Address(name);
}

void PostgresServer::Run(const std::string& command) const
{
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error(fmt::format("\"{}\" failed; see {}", command, _folder.string()));
}
}
