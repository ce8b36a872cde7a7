/*
 * Reads values out of results, opens and migrates a database, and lets callers on many threads
 * share transactions. In `Join` a caller queues its work; one caller leads, runs all that is
 * queued through `RunTogether`, wakes the others and hands the lead to the first who queued
 * meanwhile. Promises from `Expect` make a leader wait briefly for work about to arrive.
 * `_sharedMutex` guards the queues and promise counts, `_poolMutex` the idle connections, and
 * neither is held while work runs.
 */
#include "server/store/database.h"

#include "server/store/migrations.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <random>
#include <thread>
#include <utility>

namespace Crovask::Server::Store
{
std::unique_ptr<Database> OpenSqlite(const std::filesystem::path& file);
std::unique_ptr<Database> OpenPostgres(std::string_view address);

const Value& Rows::At(std::size_t row, std::size_t column) const
{
    // The row is checked first, as its own length is needed for the column. An empty result fails
    // here for any index.
    if (row >= _values.size() || column >= _values[row].size())
        throw StoreError(fmt::format("no column {} in row {} of {}", column, row, _values.size()));
    return _values[row][column];
}

bool Rows::IsNull(std::size_t row, std::size_t column) const
{
    return std::holds_alternative<std::nullptr_t>(At(row, column));
}

std::int64_t Rows::Integer(std::size_t row, std::size_t column) const
{
    const Value& value = At(row, column);
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return *number;
    // Text counts when all of it is a number: "42" gives 42, while "42x" and "" throw, as null
    // does.
    if (const auto* text = std::get_if<std::string>(&value))
    {
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
        if (error == std::errc() && end == text->data() + text->size())
            return number;
    }
    throw StoreError(fmt::format("column {} of row {} holds no number", column, row));
}

std::string Rows::Text(std::size_t row, std::size_t column) const
{
    const Value& value = At(row, column);
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    // Null reads as empty text here; `OptionalText` tells the two apart.
    return {};
}

std::optional<std::string> Rows::OptionalText(std::size_t row, std::size_t column) const
{
    if (IsNull(row, column))
        return std::nullopt;
    return Text(row, column);
}

std::optional<std::int64_t> Rows::OptionalInteger(std::size_t row, std::size_t column) const
{
    if (IsNull(row, column))
        return std::nullopt;
    return Integer(row, column);
}

std::unique_ptr<Database> Database::Open(std::string_view where, const std::filesystem::path& dataFolder)
{
    std::unique_ptr<Database> database;
    if (where.starts_with("postgresql://") || where.starts_with("postgres://"))
        database = OpenPostgres(where);
    else if (where.empty())
        database = OpenSqlite(dataFolder / "crovask.db");
    else if (where.starts_with("sqlite:"))
        database = OpenSqlite(std::filesystem::path(where.substr(7)));
    else
        throw StoreError("--database takes sqlite:PATH or postgresql://..., or nothing for SQLite in the data folder");
    // Runs before anyone gets the database, so callers find the schema in place; if it throws, the
    // database is closed again.
    database->Migrate();
    return database;
}

void Database::Backoff(int attempt)
{
    thread_local std::minstd_rand random(std::random_device{}());
    // The longest wait doubles up to 64 ms: attempt 3 waits 0 to 8 ms, attempt 6 and later 0 to
    // 64. The random part spreads apart callers that clashed. `attempt` must not be negative.
    const int most = 1 << std::min(attempt, 6);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, most)(random)));
}

std::unique_ptr<Database::Connection> Database::Take()
{
    {
        std::lock_guard lock(_poolMutex);
        if (!_idle.empty())
        {
            std::unique_ptr<Connection> connection = std::move(_idle.back());
            _idle.pop_back();
            return connection;
        }
    }
    // Connects outside the lock, so a slow connection does not hold up those who take or give one.
    return Connect();
}

void Database::Give(std::unique_ptr<Connection> connection)
{
    // A broken connection is destroyed here instead of going to the next caller. Hand one back
    // only after its transaction has ended.
    if (!connection->Healthy())
        return;
    std::lock_guard lock(_poolMutex);
    _idle.push_back(std::move(connection));
}

Database::Promise Database::Expect(Mode mode)
{
    const int queue = QueueOf(mode);
    std::lock_guard lock(_sharedMutex);
    // Every promise counted here is settled once, by `Drop` or by `Join`; until then a leader of
    // this queue may wait for it up to `GatherLimit`.
    ++_shared[queue].Promised;
    return Promise(*this, queue);
}

void Database::Promise::Drop()
{
    // Emptying the pointer makes a second call do nothing, and likewise a call after `Join` has
    // settled the promise.
    Database* const database = std::exchange(_database, nullptr);
    if (!database)
        return;
    std::unique_lock lock(database->_sharedMutex);
    if (Kept(database->_shared[_queue]))
    {
        lock.unlock();
        database->_promisesKept.notify_all();
    }
}

// Call with `_sharedMutex` held. Of three promises, only the third to be settled gives true.
bool Database::Kept(SharedQueue& queue)
{
    // Only the caller about to begin a transaction waits for promises, and only for all of them.
    return --queue.Promised == 0;
}

void Database::Join(Mode mode, SharedWork& shared, Promise* promise)
{
    // Where writes go one at a time, reads join the write queue too, so one `Running` flag covers
    // them all.
    if (WritesOneAtATime())
        mode = Mode::Write;
    SharedQueue& queue = _shared[QueueOf(mode)];
    std::unique_lock lock(_sharedMutex);
    queue.Waiting.push_back(&shared);
    bool allKept = false;
    if (promise && promise->_database)
    {
        // Settled under the same lock that queued the work, so a leader who sees no promises left
        // also finds this work in `Waiting`.
        promise->_database = nullptr;
        allKept = Kept(_shared[promise->_queue]);
    }
    // Whoever finds no transaction running runs the next one; the others wait until theirs has committed, or until
    // the one who ran the last hands the next to them.
    const bool waits = std::exchange(queue.Running, true);
    lock.unlock();
    if (allKept)
        _promisesKept.notify_all();
    if (waits)
        shared.Woken->Wait();
    // A caller is woken either because its work is done or to lead. If A runs while B and C queue,
    // A wakes B, who runs both and then wakes C.
    if (!shared.Done)
    {
        // The next transaction is for everyone who queued while the last committed, and for those who promised to
        // come in a moment.
        lock.lock();
        // Waiting releases the lock, so the promised callers can queue. When the limit passes, the
        // transaction starts with those who came.
        _promisesKept.wait_until(lock, std::chrono::steady_clock::now() + GatherLimit,
                                 [&] { return queue.Promised == 0; });
        const std::vector<SharedWork*> batch = std::exchange(queue.Waiting, {});
        lock.unlock();
        RunTogether(mode, batch);
        // Each waiter's work sits on his stack, and is his again once he is woken: what he is woken for is settled
        // first, and only his wake-up is touched after.
        std::vector<std::shared_ptr<Wakeup>> woken;
        woken.reserve(batch.size());
        for (SharedWork* done : batch)
        {
            done->Done = true;
            if (done != &shared)
                woken.push_back(done->Woken);
        }
        lock.lock();
        // Promised before anyone may begin the next transaction, which so waits for them.
        for (SharedWork* done : batch)
        {
            // Failed work gets no promise, since its caller receives the exception instead.
            if (!done->Then || done->Error)
                continue;
            const int promised = QueueOf(Mode::Write);
            ++_shared[promised].Promised;
            done->Then->_database = this;
            done->Then->_queue = promised;
        }
        if (queue.Waiting.empty())
        {
            // Cleared under the lock that found the queue empty; otherwise a caller could queue in
            // between, see `Running` set and wait with nobody to wake it.
            queue.Running = false;
        }
        else
        {
            // `Running` stays true across the handover, so newcomers still wait. The next leader
            // stays in `Waiting` and takes its own work out with the rest.
            SharedWork* const next = queue.Waiting.front();
            next->Leads = true;
            woken.push_back(next->Woken);
        }
        lock.unlock();
        for (const auto& waiter : woken)
            waiter->Set();
    }
    if (shared.Error)
        std::rethrow_exception(shared.Error);
}

// Leaves each caller's outcome in its `Error`. Work may run more than once, first in the shared
// transaction and then alone, so it must bear repeating.
void Database::RunTogether(Mode mode, const std::vector<SharedWork*>& batch)
{
    const auto alone = [&](SharedWork& shared) {
        try
        {
            Run(mode, [&](Session& session) { shared.Work(session); }, shared.Syncs);
            // Clears what a shared attempt, since rolled back, may have left there.
            shared.Error = nullptr;
        }
        catch (...)
        {
            shared.Error = std::current_exception();
        }
    };
    // Alone, a caller's work is the transaction, as in `Write`.
    if (batch.size() == 1)
        return alone(*batch.front());

    std::unique_ptr<Connection> connection;
    try
    {
        // One caller who waits for the disk makes the commit wait, and the disk then has everyone's work.
        const bool anyWaits =
            std::ranges::any_of(batch, [](const SharedWork* shared) { return shared->Syncs == Sync::Now; });
        connection = Take();
        connection->Begin(mode, anyWaits ? Sync::Now : Sync::WithNext);
        for (SharedWork* shared : batch)
        {
            // Keeps one caller's failure from the others: if the second of three throws an
            // ordinary error, only its changes are undone and the first and third still commit.
            connection->Savepoint();
            try
            {
                shared->Work(*connection);
                connection->ReleaseSavepoint();
                shared->Error = nullptr;
            }
            catch (const StoreError& error)
            {
                // Thrown on to the outer handler, which rolls back everyone's work.
                if (error.Conflict)
                    throw;
                connection->RollbackToSavepoint();
                shared->Error = std::current_exception();
            }
            catch (...)
            {
                connection->RollbackToSavepoint();
                shared->Error = std::current_exception();
            }
        }
        connection->Commit();
        Give(std::move(connection));
        return;
    }
    catch (...)
    {
        // Null when `Take` itself failed, and then there is nothing to roll back.
        if (connection)
        {
            connection->Rollback();
            Give(std::move(connection));
        }
    }
    // A clash with another writer spoils the whole transaction, and so does a store that failed it: each caller's
    // work runs again in a transaction of its own, with the retries of `Write`, so that one caller's clash or failure
    // is nobody else's.
    for (SharedWork* shared : batch)
        alone(*shared);
}

void Database::Migrate()
{
    Write([&](Session& session) {
        LockForMigration(session);
        session.Run("CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY, name TEXT NOT NULL, "
                    "applied_at BIGINT NOT NULL)");
    });
    for (const Migration& migration : Migrations())
    {
        Write([&](Session& session) {
            LockForMigration(session);
            // Asked again under the migration lock, as another server on the same database may
            // have applied it meanwhile. The record is written in the same transaction as the
            // statements, so a failed migration leaves no record and is tried at the next start.
            if (!session.Run("SELECT 1 FROM schema_migrations WHERE version = ?", {std::int64_t(migration.Version)})
                     .Empty())
                return;
            std::string_view rest = migration.Statements;
            while (!rest.empty())
            {
                // A semicolon at a line's end is what separates statements, so none may stand
                // there inside one. "A;\nB;\n" runs A and B; a last piece without a separator runs
                // as it is.
                std::size_t end = rest.find(";\n");
                std::string_view statement = rest.substr(0, end);
                rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
                if (statement.find_first_not_of(" \n\t") != std::string_view::npos)
                    session.Run(statement);
            }
            const auto now =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count();
            session.Run("INSERT INTO schema_migrations (version, name, applied_at) VALUES (?, ?, ?)",
                        {std::int64_t(migration.Version), std::string(migration.Name), std::int64_t(now)});
        });
    }
}

int Database::SchemaVersion()
{
    return Read([](Session& session) {
        const Rows rows = session.Run("SELECT MAX(version) FROM schema_migrations");
        // `MAX` over an empty table still gives one row, holding null, which stands for version 0.
        return rows.IsNull(0, 0) ? 0 : static_cast<int>(rows.Integer(0, 0));
    });
}

std::string NumberParameters(std::string_view sql)
{
    std::string numbered;
    numbered.reserve(sql.size() + 16);
    int next = 1;
    char quote = 0;
    for (const char c : sql)
    {
        // Quoted text is copied as it is: "a = ? AND b = '?'" becomes "a = $1 AND b = '?'". A
        // doubled quote closes and reopens at once, so the text after it still counts as quoted.
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
            numbered += c;
        }
        else if (c == '\'' || c == '"')
        {
            quote = c;
            numbered += c;
        }
        else if (c == '?')
        {
            numbered += '$';
            numbered += std::to_string(next++);
        }
        else
        {
            numbered += c;
        }
    }
    return numbered;
}
}
