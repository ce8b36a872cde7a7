#include "server/store/database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <mutex>
#include <system_error>
#include <unordered_map>

namespace Crovask::Server::Store
{
namespace
{
bool IsConflict(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

/// One connection to the database file. WAL lets readers go on while one writer writes; synchronous=FULL puts every
/// commit on disk before it returns, so an acknowledged write survives a crash or a power cut.
class SqliteConnection final : public Database::Connection
{
public:
    SqliteConnection(const std::filesystem::path& file, std::mutex& writers) : _writers(writers)
    {
        const int opened = sqlite3_open_v2(file.c_str(), &_db,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (opened != SQLITE_OK)
        {
            const std::string reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(opened);
            sqlite3_close(_db);
            _db = nullptr;
            throw StoreError(fmt::format("cannot open the database {}: {}", file.string(), reason));
        }
        sqlite3_busy_timeout(_db, 5000);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec("PRAGMA foreign_keys=ON");
    }

    ~SqliteConnection() override
    {
        for (auto& [text, statement] : _statements)
            sqlite3_finalize(statement);
        sqlite3_close(_db);
    }

    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::string_view Kind() const override { return "sqlite"; }

    Rows Run(std::string_view sql, std::initializer_list<Value> parameters) override
    {
        return Execute(sql, parameters.begin(), parameters.size());
    }

    Rows Run(std::string_view sql, const std::vector<Value>& parameters) override
    {
        return Execute(sql, parameters.data(), parameters.size());
    }

    // A writer takes the lock at once, so two writers never both read and then find they cannot write.
    // Writers of this process queue here rather than in SQLite's busy handler, which sleeps in long steps; writers
    // of other processes still meet at the file's lock.
    void Begin(Database::Mode mode, Database::Sync sync) override
    {
        if (mode == Database::Mode::Read)
        {
            Exec("BEGIN DEFERRED");
            return;
        }
        _writing = std::unique_lock(_writers);
        // In WAL mode NORMAL writes the commit to the log without syncing it; the next FULL commit syncs the log and
        // with it every commit before, and a checkpoint syncs the log before it copies it into the database.
        const bool full = sync == Database::Sync::Now;
        if (full != _synchronousFull)
        {
            Exec(full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
            _synchronousFull = full;
        }
        Exec("BEGIN IMMEDIATE");
    }
    void Commit() override
    {
        Exec("COMMIT");
        if (_writing)
            _writing.unlock();
    }
    void Rollback() noexcept override
    {
        if (sqlite3_get_autocommit(_db) == 0)
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (_writing)
            _writing.unlock();
    }
    bool Healthy() const override { return true; }
    void Savepoint() override { Exec("SAVEPOINT shared"); }
    void ReleaseSavepoint() override { Exec("RELEASE SAVEPOINT shared"); }
    void RollbackToSavepoint() override
    {
        Exec("ROLLBACK TO SAVEPOINT shared");
        Exec("RELEASE SAVEPOINT shared");
    }

private:
    /// A statement without parameters or rows, such as BEGIN and COMMIT: prepared once, as every statement is.
    void Exec(const char* sql)
    {
        sqlite3_stmt* const statement = Prepare(sql);
        const int result = sqlite3_step(statement);
        if (result != SQLITE_DONE && result != SQLITE_ROW)
        {
            const std::string reason = sqlite3_errmsg(_db);
            sqlite3_reset(statement);
            throw StoreError(fmt::format("{} failed: {}", sql, reason), IsConflict(result));
        }
        sqlite3_reset(statement);
    }

    sqlite3_stmt* Prepare(std::string_view sql)
    {
        // Found by the text itself: a statement run again copies nothing.
        if (const auto found = _statements.find(sql); found != _statements.end())
            return found->second;
        sqlite3_stmt* statement = nullptr;
        const int result = sqlite3_prepare_v3(_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                              &statement, nullptr);
        if (result != SQLITE_OK)
            throw StoreError(fmt::format("cannot prepare \"{}\": {}", sql, sqlite3_errmsg(_db)), IsConflict(result));
        _statements.emplace(std::string(sql), statement);
        return statement;
    }

    Rows Execute(std::string_view sql, const Value* parameters, std::size_t count)
    {
        sqlite3_stmt* statement = Prepare(sql);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (static_cast<int>(count) != sqlite3_bind_parameter_count(statement))
            throw StoreError(fmt::format("\"{}\" takes {} parameters, given {}", sql,
                                         sqlite3_bind_parameter_count(statement), count));
        for (std::size_t index = 0; index < count; ++index)
        {
            const int place = static_cast<int>(index) + 1;
            const Value& value = parameters[index];
            if (const auto* number = std::get_if<std::int64_t>(&value))
                sqlite3_bind_int64(statement, place, *number);
            else if (const auto* text = std::get_if<std::string>(&value))
                sqlite3_bind_text(statement, place, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(statement, place);
        }

        Rows rows;
        const int columns = sqlite3_column_count(statement);
        for (;;)
        {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE)
                break;
            if (step != SQLITE_ROW)
            {
                const std::string reason = sqlite3_errmsg(_db);
                sqlite3_reset(statement);
                throw StoreError(fmt::format("\"{}\" failed: {}", sql, reason), IsConflict(step));
            }
            std::vector<Value>& row = rows.Values().emplace_back();
            row.reserve(columns);
            for (int column = 0; column < columns; ++column)
            {
                switch (sqlite3_column_type(statement, column))
                {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
                    break;
                case SQLITE_NULL: row.emplace_back(nullptr); break;
                default:
                {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                    row.emplace_back(std::string(text, sqlite3_column_bytes(statement, column)));
                }
                }
            }
        }
        rows.Changed = sqlite3_changes64(_db);
        sqlite3_reset(statement);
        return rows;
    }

    sqlite3* _db = nullptr;
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> _statements;
    std::mutex& _writers;
    std::unique_lock<std::mutex> _writing;
    bool _synchronousFull = true;
};

class SqliteDatabase final : public Database
{
public:
    explicit SqliteDatabase(std::filesystem::path file) : _file(std::move(file))
    {
        // The first connection makes the file; only the owner may read it, nor its journal beside it.
        Connect();
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"})
        {
            const std::filesystem::path part = _file.string() + suffix;
            if (std::filesystem::exists(part, ignored))
                std::filesystem::permissions(part,
                                             std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                             std::filesystem::perm_options::replace, ignored);
        }
    }

    std::string_view Kind() const override { return "sqlite"; }

    // A commit that is not yet copied into the database is in the log, and a copy syncs the database once made (the
    // log is dropped only after that): syncing the log's file, as a commit that waits does, puts every commit on disk.
    void Flush() override
    {
        for (const char* suffix : {"-wal", ""})
        {
            const int file = ::open((_file.string() + suffix).c_str(), O_RDONLY | O_CLOEXEC);
            if (file < 0)
                continue;
            const int synced = ::fdatasync(file);
            ::close(file);
            if (synced != 0)
                throw StoreError(fmt::format("cannot sync {}{} to disk", _file.string(), suffix));
            return;
        }
        throw StoreError(fmt::format("cannot open {} to sync it", _file.string()));
    }

protected:
    std::unique_ptr<Connection> Connect() override { return std::make_unique<SqliteConnection>(_file, _writers); }
    // BEGIN IMMEDIATE already lets one writer in at a time.
    void LockForMigration(Session&) override {}
    bool WritesOneAtATime() const override { return true; }

private:
    std::filesystem::path _file;
    std::mutex _writers;
};
}

std::unique_ptr<Database> OpenSqlite(const std::filesystem::path& file)
{
    return std::make_unique<SqliteDatabase>(file);
}
}
