#pragma once

#include "server/store/wakeup.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

/// The server's one way to its data: SQLite in the data folder by default, or a PostgreSQL shared by several
/// processes. Both hold the same schema, made by the same ordered migrations (migrations.h), and are spoken to in the
/// SQL the two share.
///
/// Statements take their values only as parameters, written `?` in the text: nothing from outside is ever pasted into
/// SQL. All work happens inside a transaction:
///
///     database.Write([&](Session& session) {
///         session.Run("UPDATE players SET display_name = ? WHERE id = ?", {name, playerId});
///     });
namespace Crovask::Server::Store
{
/// A parameter or a column: null, a 64-bit whole number or a text.
using Value = std::variant<std::nullptr_t, std::int64_t, std::string>;

/// The database refused or failed a statement. `Conflict` marks a clash with another writer that succeeds when the
/// whole transaction runs again; `Write` and `Read` do that themselves a few times.
class StoreError : public std::runtime_error
{
public:
    StoreError(const std::string& message, bool conflict = false) : std::runtime_error(message), Conflict(conflict) {}
    bool Conflict;
};

/// What a statement gave back: its rows, and how many rows it changed.
class Rows
{
public:
    std::size_t Size() const { return _values.size(); }
    bool Empty() const { return _values.empty(); }

    bool IsNull(std::size_t row, std::size_t column) const;
    /// A number column; a text holding a number is read as one. Throws `StoreError` for anything else.
    std::int64_t Integer(std::size_t row, std::size_t column) const;
    /// A text column; a number is given in decimal and null as empty text.
    std::string Text(std::size_t row, std::size_t column) const;
    std::optional<std::string> OptionalText(std::size_t row, std::size_t column) const;
    std::optional<std::int64_t> OptionalInteger(std::size_t row, std::size_t column) const;

    /// Rows inserted, updated or deleted by the statement.
    std::int64_t Changed = 0;

    // For the database implementations.
    std::vector<std::vector<Value>>& Values() { return _values; }

private:
    const Value& At(std::size_t row, std::size_t column) const;

    std::vector<std::vector<Value>> _values;
};

/// The statements of one transaction, on one connection. Not shared between threads.
class Session
{
public:
    virtual ~Session() = default;
    virtual Rows Run(std::string_view sql, std::initializer_list<Value> parameters = {}) = 0;
    virtual Rows Run(std::string_view sql, const std::vector<Value>& parameters) = 0;
    /// "sqlite" or "postgresql", for the rare statement that the two spell differently.
    virtual std::string_view Kind() const = 0;
    /// " FOR UPDATE" on PostgreSQL, to end a SELECT that locks its rows; nothing on SQLite, which needs no such lock.
    std::string_view ForUpdate() const { return Kind() == "postgresql" ? " FOR UPDATE" : ""; }
};

class Database
{
public:
    enum class Mode
    {
        Read,
        Write,
        WriteCommitted
    };

    /// When a write's commit is on disk. `Now` returns once it is. `WithNext` returns once every other writer sees
    /// it, and the disk has it once a later commit that waits has returned: both stores put their commits on disk in
    /// the order they made them, so that one sync takes every commit before it along. A caller who answers for such
    /// work first sees a commit of `Now` return that came after it.
    enum class Sync
    {
        Now,
        WithNext
    };

    virtual ~Database() = default;

    /// Opens the database that `--database` names: empty or "sqlite:PATH" for SQLite (empty is `crovask.db` in the
    /// data folder), "postgresql://..." or "postgres://..." for PostgreSQL. Brings the schema up to date before it
    /// answers. Throws `StoreError` with a reason an operator can act on; the reason never holds a password.
    static std::unique_ptr<Database> Open(std::string_view where, const std::filesystem::path& dataFolder);

    /// Runs `work` in a transaction that may write. It commits when `work` returns and rolls back when it throws; on a
    /// conflict with another writer it runs `work` again, so `work` must do nothing outside the database that it
    /// cannot do twice. Once it returns, the commit is on disk.
    template <class Work>
    auto Write(Work&& work) -> decltype(work(std::declval<Session&>()))
    {
        return Run(Mode::Write, std::forward<Work>(work));
    }

    /// As `Write`, for hot rows that many players change at once, such as counters: on PostgreSQL each statement sees
    /// what others committed before it (read committed), so `work` must lock what it reads before it writes on it
    /// (`ForUpdate`) and change counters by adding to them. On SQLite, where one writer writes at a time, it is
    /// `Write`.
    template <class Work>
    auto WriteCommitted(Work&& work) -> decltype(work(std::declval<Session&>()))
    {
        return Run(Mode::WriteCommitted, std::forward<Work>(work));
    }

    /// As `Write`, for short work that many callers do at once, such as starting a session: the work of every caller
    /// who comes while a commit is on its way to disk runs in the next transaction, one after another, and they share
    /// its commit, so that one sync to disk serves them all. Each caller's work is its own as in `Write`: when it
    /// throws, its own statements are undone, the others' still commit, and the caller gets its exception; after a
    /// conflict, or a failure of the transaction itself, each caller's work runs again in a transaction of its own, as
    /// `Write` runs it. It returns once its commit is made, and on disk as `sync` says: a shared transaction waits for
    /// the disk when any of its callers' work asks it to (`Sync::Now`). `work` runs on whichever caller's thread runs
    /// the transaction, so it touches nothing but the session and what its caller gave it, and starts no transaction.
    template <class Work>
    auto WriteShared(Work&& work, Sync sync = Sync::Now) -> decltype(work(std::declval<Session&>()))
    {
        return RunShared(Mode::Write, sync, std::forward<Work>(work));
    }

    /// A shared write that its caller will ask for in a moment, such as the session of a sign-in whose secret is being
    /// checked. Until he asks for it, or drops the promise, a shared transaction about to begin waits for him, at most
    /// `GatherLimit`, so that one sync serves him too. He asks for it by handing the promise to `WriteShared`.
    class Promise
    {
    public:
        Promise() = default;
        Promise(Promise&& other) noexcept : _database(std::exchange(other._database, nullptr)), _queue(other._queue) {}
        Promise& operator=(Promise&& other) noexcept
        {
            Drop();
            _database = std::exchange(other._database, nullptr);
            _queue = other._queue;
            return *this;
        }
        ~Promise() { Drop(); }
        /// Nobody is to wait for this caller any longer.
        void Drop();

    private:
        friend class Database;
        Promise(Database& database, int queue) : _database(&database), _queue(queue) {}
        Database* _database = nullptr;
        int _queue = 0;
    };

    /// Promises a `WriteShared` (`Mode::Write`) or `WriteCommittedShared` (`Mode::WriteCommitted`).
    Promise Expect(Mode mode);

    /// The `WriteShared` that `promise` promised.
    template <class Work>
    auto WriteShared(Promise& promise, Work&& work) -> decltype(work(std::declval<Session&>()))
    {
        return RunShared(Mode::Write, Sync::Now, std::forward<Work>(work), &promise);
    }

    /// How long a shared transaction waits at most for the callers who promised to come.
    static constexpr std::chrono::microseconds GatherLimit{2000};

    /// `WriteCommitted`, sharing its commit as `WriteShared` does.
    template <class Work>
    auto WriteCommittedShared(Work&& work, Sync sync = Sync::Now) -> decltype(work(std::declval<Session&>()))
    {
        return RunShared(Mode::WriteCommitted, sync, std::forward<Work>(work));
    }

    /// As `WriteCommittedShared`, and once `work` has committed, `then` promises a `WriteShared` (as `Expect` does)
    /// from that very moment: no shared transaction begins between the commit and the promise, so the next one waits
    /// for this caller too. Nothing is promised when `work` throws. A caller who finds he has nothing to write after
    /// all drops the promise at once.
    template <class Work>
    auto WriteCommittedShared(Work&& work, Sync sync, Promise& then) -> decltype(work(std::declval<Session&>()))
    {
        return RunShared(Mode::WriteCommitted, sync, std::forward<Work>(work), nullptr, &then);
    }

    /// As `Write`, for work that only reads: it sees one consistent moment and blocks no writer.
    template <class Work>
    auto Read(Work&& work) -> decltype(work(std::declval<Session&>()))
    {
        return Run(Mode::Read, std::forward<Work>(work));
    }

    /// Returns once every commit made before it is on disk, those of `Sync::WithNext` too.
    virtual void Flush() = 0;

    virtual std::string_view Kind() const = 0;
    /// The version of the newest migration applied.
    int SchemaVersion();

    /// One connection, used by one thread at a time and kept in the pool between transactions.
    class Connection : public Session
    {
    public:
        /// Begins a transaction whose commit waits for the disk, or (`Sync::WithNext`) only for the log in memory.
        virtual void Begin(Mode mode, Sync sync) = 0;
        virtual void Commit() = 0;
        /// Must not throw: it runs while another error is on its way out.
        virtual void Rollback() noexcept = 0;
        /// Marks where one caller's work begins in a shared transaction, and forgets the mark or undoes back to it.
        virtual void Savepoint() = 0;
        virtual void ReleaseSavepoint() = 0;
        virtual void RollbackToSavepoint() = 0;
        /// False once the connection is lost; the pool then drops it and makes a new one.
        virtual bool Healthy() const = 0;
    };

protected:
    virtual std::unique_ptr<Connection> Connect() = 0;
    std::unique_ptr<Connection> Take();
    /// Back to the pool, unless it was lost.
    void Give(std::unique_ptr<Connection> connection);
    /// Called in the transaction that applies migrations, before it reads which are applied, so that processes
    /// starting together apply each migration once.
    virtual void LockForMigration(Session& session) = 0;
    /// True where the store lets one writer write at a time, so that `WriteCommitted` is `Write`.
    virtual bool WritesOneAtATime() const { return false; }
    void Migrate();

private:
    template <class Work>
    auto Run(Mode mode, Work&& work, Sync sync = Sync::Now) -> decltype(work(std::declval<Session&>()))
    {
        using Result = decltype(work(std::declval<Session&>()));
        for (int attempt = 1;; ++attempt)
        {
            std::unique_ptr<Connection> connection = Take();
            try
            {
                connection->Begin(mode, sync);
                if constexpr (std::is_void_v<Result>)
                {
                    work(static_cast<Session&>(*connection));
                    connection->Commit();
                    Give(std::move(connection));
                    return;
                }
                else
                {
                    Result result = work(static_cast<Session&>(*connection));
                    connection->Commit();
                    Give(std::move(connection));
                    return result;
                }
            }
            catch (const StoreError& error)
            {
                connection->Rollback();
                Give(std::move(connection));
                if (!error.Conflict || attempt >= MaxAttempts)
                    throw;
                Backoff(attempt);
            }
            catch (...)
            {
                connection->Rollback();
                Give(std::move(connection));
                throw;
            }
        }
    }

    /// One caller's part of a shared transaction, on his stack. He waits on `Woken` until his work is done or it is
    /// his turn to run the next transaction, so that each commit wakes only those it concerns, and he waits without
    /// the lock, so that whoever wakes him is not at once held up by him. Whoever wakes him holds `Woken` until he has.
    struct SharedWork
    {
        std::function<void(Session&)> Work;
        Sync Syncs = Sync::Now;
        std::exception_ptr Error;
        /// Filled with a promise of a `WriteShared` once the work has committed.
        Promise* Then = nullptr;
        bool Done = false;
        bool Leads = false;
        std::shared_ptr<Wakeup> Woken = Wakeup::Make();
    };

    template <class Work>
    auto RunShared(Mode mode, Sync sync, Work&& work, Promise* promise = nullptr, Promise* then = nullptr)
        -> decltype(work(std::declval<Session&>()))
    {
        using Result = decltype(work(std::declval<Session&>()));
        if constexpr (std::is_void_v<Result>)
        {
            SharedWork shared{.Work = [&](Session& session) { work(session); }, .Syncs = sync, .Then = then};
            Join(mode, shared, promise);
        }
        else
        {
            std::optional<Result> result;
            SharedWork shared{.Work = [&](Session& session) { result = work(session); }, .Syncs = sync, .Then = then};
            Join(mode, shared, promise);
            return std::move(*result);
        }
    }

    /// Queues `shared` for the next shared transaction of its mode and returns once that has committed; the caller
    /// that finds none running runs it, for everyone queued by then. Rethrows what `shared` threw. `promise`, when
    /// given, is kept by queueing.
    void Join(Mode mode, SharedWork& shared, Promise* promise);
    /// Where one writer writes at a time, both kinds of write are one, and share one queue.
    int QueueOf(Mode mode) const { return mode == Mode::Write || WritesOneAtATime() ? 0 : 1; }
    void RunTogether(Mode mode, const std::vector<SharedWork*>& batch);

    /// Waits a little longer at each attempt, by a random amount, so that clashing writers fall out of step.
    static void Backoff(int attempt);

    static constexpr int MaxAttempts = 100;
    std::mutex _poolMutex;
    std::vector<std::unique_ptr<Connection>> _idle;

    /// Callers waiting for the next shared transaction of each mode that writes, and whether one is running.
    struct SharedQueue
    {
        std::vector<SharedWork*> Waiting;
        bool Running = false;
        /// Callers who promised to come and have not.
        int Promised = 0;
    };
    /// One promise less in `queue`, under `_sharedMutex`: true when it was the last, and `_promisesKept` is to be
    /// told once the lock is let go.
    static bool Kept(SharedQueue& queue);

    std::mutex _sharedMutex;
    std::condition_variable _promisesKept;
    SharedQueue _shared[2];
};

/// The SQL text with each `?` outside quotes turned into PostgreSQL's `$1`, `$2`, ...
std::string NumberParameters(std::string_view sql);
}
