#include "server/support/postgres_server.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <libpq-fe.h>
#include <sys/wait.h>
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

PostgresServer::PostgresServer(const std::string& cpus, OwnWrites ownWrites)
{
    // mkdtemp puts a unique name in place of the trailing run of six capital X.
    std::string pattern = (std::filesystem::temp_directory_path() / "crovask-postgres-").string() + std::string(6, 'X');
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder for PostgreSQL");
    _folder = pattern;
    if (geteuid() == 0)
        Run(fmt::format("chown postgres:postgres '{}'", _folder.string()));
    const std::filesystem::path bin = Binaries();
    Run(fmt::format("{}'{}/initdb' -D '{}/data' -U postgres -A trust -E UTF8 --no-sync >'{}/initdb.log' 2>&1",
                    AsPostgres(), bin.string(), _folder.string(), _folder.string()));
    // No TCP at all: only the socket in the folder. fsync stays on, so that what it measures is what it would be.
    const std::string pinned = cpus.empty() ? std::string() : fmt::format("taskset -c {} ", cpus);
    // Its vacuums and the standbys' snapshots, every 15 seconds of a busy server, would each leave a moment in which
    // the log holds more than the disk, and nothing of the test's own in it. Without standbys, the log need hold no
    // more than a crash needs.
    const std::string quiet =
        ownWrites == OwnWrites::None ? " -c autovacuum=off -c wal_level=minimal -c max_wal_senders=0" : "";
    Run(fmt::format("{}{}'{}/pg_ctl' -D '{}/data' -l '{}/server.log' -w -s -o \"-c listen_addresses='' -k '{}' "
                    "-c max_connections=200 -c shared_buffers=64MB{}\" start",
                    pinned, AsPostgres(), bin.string(), _folder.string(), _folder.string(), _folder.string(), quiet));
    _running = true;
    WatchOverIt(bin);
}

void PostgresServer::WatchOverIt(const std::filesystem::path& bin)
{
    // A test program that crashes runs no destructor. A child of its own waits on a pipe that only the program holds,
    // and when the program is gone, however it went, the pipe ends and the child stops the server and removes it.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    const std::string stop =
        fmt::format("{}'{}/pg_ctl' -D '{}/data' -m immediate -w -s stop >/dev/null 2>&1; rm -rf '{}'", AsPostgres(),
                    bin.string(), _folder.string(), _folder.string());
    const pid_t watcher = fork();
    if (watcher == 0)
    {
        close(ends[1]);
        char byte = 0;
        while (read(ends[0], &byte, 1) > 0)
        {
        }
        execl("/bin/sh", "sh", "-c", stop.c_str(), static_cast<char*>(nullptr));
        _exit(0);
    }
    close(ends[0]);
    _watch = ends[1];
    _watcher = watcher;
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
    if (_watch >= 0)
    {
        close(_watch);
        waitpid(_watcher, nullptr, 0);
    }
}

PostgresServer& PostgresServer::Shared()
{
    static PostgresServer server({}, OwnWrites::None);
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
