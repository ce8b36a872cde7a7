#pragma once

#include <filesystem>
#include <string>

namespace Crovask::Tests
{
/// A PostgreSQL of the test's own, from the system's packages: made by initdb in a temporary folder, run by pg_ctl as
/// the `postgres` user, listening on a Unix socket in that folder and on no TCP port, and stopped and removed with the
/// object. It takes a few seconds to start, so a test program shares one (`Shared`) and gives each test a fresh
/// database of it (`NewDatabase`).
class PostgresServer
{
public:
    /// What the server writes to its log of its own accord, besides what it is asked to.
    enum class OwnWrites
    {
        /// As a server in use: its vacuums and analyses, and the snapshots that a standby would start from.
        Usual,
        /// Nothing, so that a test that reads how far the log is on disk sees only what its calls wrote.
        None,
    };

    /// `cpus`, when given, pins the server to those processors (as taskset -c takes them), for measurements.
    explicit PostgresServer(const std::string& cpus = {}, OwnWrites ownWrites = OwnWrites::Usual);
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    /// The one server of this test program, started at first use and stopped when the program ends. It writes
    /// nothing of its own accord.
    static PostgresServer& Shared();

    /// Makes an empty database and answers its address, for `--database`.
    std::string NewDatabase();
    /// The address of a database by name.
    std::string Address(const std::string& database) const;

private:
    void Run(const std::string& command) const;
    void WatchOverIt(const std::filesystem::path& bin);

    std::filesystem::path _folder;
    int _databases = 0;
    bool _running = false;
    int _watch = -1;
    int _watcher = -1;
};
}
