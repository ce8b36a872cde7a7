#include "server/store/database.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <charconv>
#include <unordered_map>

namespace Crovask::Server::Store
{
namespace
{
// Type numbers of the columns that come back as whole numbers.
constexpr Oid BooleanType = 16;
constexpr Oid BigIntType = 20;
constexpr Oid SmallIntType = 21;
constexpr Oid IntType = 23;

/// Serialisation failures and deadlocks go away when the transaction runs again, and so does a key that a concurrent
/// transaction inserted first: the work reads it the second time.
bool IsConflict(const PGresult* result)
{
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    if (state == nullptr)
        return false;
    const std::string_view code(state);
    return code == "40001" || code == "40P01" || code == "23505";
}

struct ResultDeleter
{
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

/// One connection. Transactions are serialisable, so that they behave as SQLite's one writer at a time does; clashes
/// are reported as conflicts and run again.
class PostgresConnection final : public Database::Connection
{
public:
    explicit PostgresConnection(const std::string& address) : _connection(PQconnectdb(address.c_str()))
    {
        if (PQstatus(_connection) != CONNECTION_OK)
        {
            // libpq's own message names the host and the reason, and never the password.
            std::string reason = PQerrorMessage(_connection);
            while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
                reason.pop_back();
            PQfinish(_connection);
            _connection = nullptr;
            throw StoreError(fmt::format("cannot connect to PostgreSQL: {}", reason));
        }
        Simple("SET client_min_messages TO warning");
    }

    ~PostgresConnection() override { PQfinish(_connection); }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    std::string_view Kind() const override { return "postgresql"; }

    Rows Run(std::string_view sql, std::initializer_list<Value> parameters) override
    {
        return Execute(sql, parameters.begin(), parameters.size());
    }

    Rows Run(std::string_view sql, const std::vector<Value>& parameters) override
    {
        return Execute(sql, parameters.data(), parameters.size());
    }

    void Begin(Database::Mode mode, Database::Sync sync) override
    {
        switch (mode)
        {
        case Database::Mode::Read: Simple("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"); return;
        case Database::Mode::Write: Simple("BEGIN ISOLATION LEVEL SERIALIZABLE"); break;
        case Database::Mode::WriteCommitted: Simple("BEGIN ISOLATION LEVEL READ COMMITTED"); break;
        }
        // The write-ahead log reaches the disk in order: a later commit that waits flushes this one's too.
        if (sync == Database::Sync::WithNext)
            Simple("SET LOCAL synchronous_commit TO OFF");
    }
    void Commit() override { Simple("COMMIT"); }
    void Rollback() noexcept override
    {
        if (_connection != nullptr && PQstatus(_connection) == CONNECTION_OK &&
            PQtransactionStatus(_connection) != PQTRANS_IDLE)
            PQclear(PQexec(_connection, "ROLLBACK"));
    }
    bool Healthy() const override { return PQstatus(_connection) == CONNECTION_OK; }
    void Savepoint() override { Simple("SAVEPOINT shared"); }
    void ReleaseSavepoint() override { Simple("RELEASE SAVEPOINT shared"); }
    void RollbackToSavepoint() override
    {
        Simple("ROLLBACK TO SAVEPOINT shared");
        Simple("RELEASE SAVEPOINT shared");
    }

private:
    void Simple(const char* sql)
    {
        const Result result(PQexec(_connection, sql));
        Check(result.get(), sql);
    }

    void Check(const PGresult* result, std::string_view sql)
    {
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return;
        std::string reason = result ? PQresultErrorMessage(result) : PQerrorMessage(_connection);
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
            reason.pop_back();
        throw StoreError(fmt::format("\"{}\" failed: {}", sql, reason), result != nullptr && IsConflict(result));
    }

    const std::string& Prepare(std::string_view sql)
    {
        const std::string key(sql);
        if (const auto found = _statements.find(key); found != _statements.end())
            return found->second;
        std::string name = fmt::format("s{}", _statements.size() + 1);
        const Result result(PQprepare(_connection, name.c_str(), NumberParameters(sql).c_str(), 0, nullptr));
        Check(result.get(), sql);
        return _statements.emplace(key, std::move(name)).first->second;
    }

    Rows Execute(std::string_view sql, const Value* parameters, std::size_t count)
    {
        const std::string& name = Prepare(sql);
        std::vector<std::string> texts(count);
        std::vector<const char*> pointers(count, nullptr);
        for (std::size_t index = 0; index < count; ++index)
        {
            if (const auto* number = std::get_if<std::int64_t>(&parameters[index]))
                texts[index] = std::to_string(*number);
            else if (const auto* text = std::get_if<std::string>(&parameters[index]))
                texts[index] = *text;
            else
                continue;
            pointers[index] = texts[index].c_str();
        }
        const Result result(
            PQexecPrepared(_connection, name.c_str(), static_cast<int>(count), pointers.data(), nullptr, nullptr, 0));
        Check(result.get(), sql);

        Rows rows;
        const int rowCount = PQntuples(result.get());
        const int columns = PQnfields(result.get());
        rows.Values().reserve(rowCount);
        for (int row = 0; row < rowCount; ++row)
        {
            std::vector<Value>& values = rows.Values().emplace_back();
            values.reserve(columns);
            for (int column = 0; column < columns; ++column)
            {
                if (PQgetisnull(result.get(), row, column) != 0)
                {
                    values.emplace_back(nullptr);
                    continue;
                }
                const char* text = PQgetvalue(result.get(), row, column);
                const int length = PQgetlength(result.get(), row, column);
                switch (PQftype(result.get(), column))
                {
                case BooleanType: values.emplace_back(std::int64_t(text[0] == 't' ? 1 : 0)); break;
                case BigIntType:
                case IntType:
                case SmallIntType:
                {
                    std::int64_t number = 0;
                    std::from_chars(text, text + length, number);
                    values.emplace_back(number);
                    break;
                }
                default: values.emplace_back(std::string(text, length));
                }
            }
        }
        const char* changed = PQcmdTuples(result.get());
        if (changed != nullptr && *changed != 0)
            std::from_chars(changed, changed + std::char_traits<char>::length(changed), rows.Changed);
        return rows;
    }

    PGconn* _connection;
    std::unordered_map<std::string, std::string> _statements;
};

class PostgresDatabase final : public Database
{
public:
    explicit PostgresDatabase(std::string address) : _address(std::move(address))
    {
        // Fail at start, with the reason, when the database cannot be reached.
        Give(Connect());
    }

    std::string_view Kind() const override { return "postgresql"; }

    // A commit that wrote to the log flushes it up to its own record, and so every commit before. An update writes a
    // new version of its row even when no value changes.
    void Flush() override
    {
        WriteCommitted(
            [](Session& session) { session.Run("UPDATE schema_migrations SET name = name WHERE version = 1"); });
    }

protected:
    std::unique_ptr<Connection> Connect() override { return std::make_unique<PostgresConnection>(_address); }
    void LockForMigration(Session& session) override
    {
        // Any number taken only by this; it is held until the migrating transaction ends.
        session.Run("SELECT pg_advisory_xact_lock(7480)");
    }

private:
    std::string _address;
};
}

std::unique_ptr<Database> OpenPostgres(std::string_view address)
{
    return std::make_unique<PostgresDatabase>(std::string(address));
}
}
