/*
 * Checks the database layer against real stores: what a transaction keeps or undoes, how callers
 * share one, and how an old schema is brought up to date. The parameterised tests run once for
 * SQLite and once for PostgreSQL, the others once. Work is handed over as a lambda that gets a
 * session, and its result or exception comes back to the caller. A second Database opened on the
 * same address plays another server process, or proves that a value was committed. Tests with
 * threads join them before they read the outcome.
 */
#include "server/store/database.h"
#include "server/store/migrations.h"
#include "server/support/store_kinds.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace Crovask::Server::Store
{
namespace
{
// Gives each test a store of the kind its parameter names, already migrated, with a small table to
// write to.
struct StoreTest : testing::TestWithParam<std::string>
{
    StoreTest() : where(Tests::FreshDatabase(GetParam(), folder.Path())), database(Database::Open(where, folder.Path()))
    {
        // BIGINT matters to PostgreSQL, whose INTEGER has 32 bits: the tests store the least and
        // the greatest 64-bit numbers here.
        database->Write([](Session& session) {
            session.Run("CREATE TABLE IF NOT EXISTS things (id TEXT PRIMARY KEY, amount BIGINT, note TEXT)");
        });
    }

    // The order of these three matters. The address is made from the folder and the database from
    // both, and on the way out the database closes before its folder goes.
    Tests::TempFolder folder;
    std::string where;
    std::unique_ptr<Database> database;
};

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, testing::Values("sqlite", "postgresql"));
}

TEST_P(StoreTest, MigratesOnceAndAgainFindsNothingToDo)
{
    EXPECT_EQ(database->Kind(), GetParam());
    EXPECT_EQ(database->SchemaVersion(), Migrations().back().Version);
    // A second process opening the same store applies nothing twice.
    auto second = Database::Open(where, folder.Path());
    // The table holds a row for each migration applied, so one that ran again and was recorded
    // again would raise the count.
    const auto count = second->Read(
        [](Session& session) { return session.Run("SELECT COUNT(*) FROM schema_migrations").Integer(0, 0); });
    EXPECT_EQ(count, static_cast<std::int64_t>(Migrations().size()));
    for (std::size_t index = 0; index < Migrations().size(); ++index)
        EXPECT_EQ(Migrations()[index].Version, static_cast<int>(index) + 1) << "versions rise by one";
}

TEST_P(StoreTest, ValuesTravelAsParametersAndComeBackUnchanged)
{
    // Holds what would do harm if it were pasted into the statement: a closing quote, a second
    // statement, a comment, both styles of placeholder and a character outside ASCII.
    const std::string hostile = "x'); DROP TABLE things; -- ? $1 \"quoted\" \xc3\xa9";
    database->Write([&](Session& session) {
        session.Run("INSERT INTO things (id, amount, note) VALUES (?, ?, ?)",
                    {hostile, std::numeric_limits<std::int64_t>::min(), nullptr});
        session.Run("INSERT INTO things (id, amount, note) VALUES (?, ?, ?)",
                    {std::string("b"), std::numeric_limits<std::int64_t>::max(), std::string("it's '?'")});
    });
    // The quoted question mark is text and takes no value; only the one after LIKE does. The first
    // row matches by its null note and the second by its prefix, and ordering by amount puts the
    // least number first.
    const Rows rows = database->Read([](Session& session) {
        return session.Run("SELECT id, amount, note FROM things WHERE note IS NULL OR note = '?' OR note LIKE ? "
                           "ORDER BY amount",
                           {std::string("it%")});
    });
    ASSERT_EQ(rows.Size(), 2U);
    EXPECT_EQ(rows.Text(0, 0), hostile);
    EXPECT_EQ(rows.Integer(0, 1), std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(rows.IsNull(0, 2));
    // A null comes back as no value at all, not as an empty text.
    EXPECT_EQ(rows.OptionalText(0, 2), std::nullopt);
    EXPECT_EQ(rows.Integer(1, 1), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(rows.Text(1, 2), "it's '?'");
}

TEST_P(StoreTest, AThrowRollsBackAndAReturnCommits)
{
    // An exception of the caller's own comes out with its type unchanged, whereas a statement the
    // store refuses, as below, comes out as StoreError.
    EXPECT_THROW(database->Write([](Session& session) {
        session.Run("INSERT INTO things (id, amount) VALUES ('a', 1)");
        throw std::runtime_error("changed my mind");
    }),
                 std::runtime_error);
    EXPECT_THROW(database->Write([](Session& session) { session.Run("INSERT INTO nowhere VALUES (1)"); }), StoreError);
    const std::int64_t changed = database->Write([](Session& session) {
        // The same id as in the insert that was rolled back: had that row stayed, the primary key
        // would refuse this one. The amount goes in as 2 and is raised to 3, which the other store
        // must read.
        session.Run("INSERT INTO things (id, amount) VALUES ('a', 2)");
        return session.Run("UPDATE things SET amount = amount + 1 WHERE id = 'a'").Changed;
    });
    EXPECT_EQ(changed, 1);
    auto other = Database::Open(where, folder.Path());
    EXPECT_EQ(other->Read([](Session& session) {
        return session.Run("SELECT amount FROM things WHERE id = 'a'").Integer(0, 0);
    }),
              3);
}

TEST_P(StoreTest, WritersThatReadThenWriteLoseNoUpdate)
{
    database->Write([](Session& session) { session.Run("INSERT INTO things (id, amount) VALUES ('n', 0)"); });
    // Two stores on one database, as two server processes would be, with several threads each.
    auto second = Database::Open(where, folder.Path());
    constexpr int Threads = 6;
    constexpr int Each = 25;
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < Threads; ++thread)
        threads.emplace_back([&, thread] {
            Database& mine = thread % 2 == 0 ? *database : *second;
            for (int step = 0; step < Each; ++step)
                mine.Write([](Session& session) {
                    // The read and the write must act as one step. If two writers both read 7,
                    // both would write 8 and one count would be lost; with none lost, six threads
                    // of 25 steps end at 150.
                    const std::int64_t now = session.Run("SELECT amount FROM things WHERE id = 'n'").Integer(0, 0);
                    session.Run("UPDATE things SET amount = ? WHERE id = 'n'", {now + 1});
                });
        });
    // Destroying a jthread joins it, so the writers are done before the total is read.
    threads.clear();
    EXPECT_EQ(database->Read([](Session& session) {
        return session.Run("SELECT amount FROM things WHERE id = 'n'").Integer(0, 0);
    }),
              Threads * Each);
}

TEST_P(StoreTest, WritesThatShareACommitKeepEachOutcomeApart)
{
    database->Write([](Session& session) { session.Run("INSERT INTO things (id, amount) VALUES ('n', 0)"); });
    auto second = Database::Open(where, folder.Path());
    // Every third caller changes its mind after writing, and every seventh writes what the store refuses: only their
    // own statements are undone, and the others of their transaction commit. Two stores take turns at the counter, so
    // that shared transactions also clash with one another and run again.
    constexpr int Threads = 8;
    constexpr int Each = 20;
    // One list for each thread, all made beforehand, so the threads need no lock.
    std::vector<std::vector<std::int64_t>> seen(Threads);
    std::atomic<int> thrown = 0;
    std::atomic<int> refused = 0;
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < Threads; ++thread)
        threads.emplace_back([&, thread] {
            Database& mine = thread % 2 == 0 ? *database : *second;
            for (int step = 0; step < Each; ++step)
            {
                // Numbers the callers from 0 to 159 without a repeat. Thread 2 at step 5 is caller
                // 45, which 3 divides and 7 does not, so he writes his row and then changes his
                // mind.
                const int caller = thread * Each + step;
                const std::string id = "caller" + std::to_string(caller);
                try
                {
                    // The push stays outside the lambda because the work may run again after a
                    // clash: the list then gets one entry for each commit, not one for each
                    // attempt.
                    seen[thread].push_back(mine.WriteShared([&](Session& session) {
                        session.Run("INSERT INTO things (id, amount) VALUES (?, ?)", {id, std::int64_t(caller)});
                        // Comes after the caller's own row, so that there is something to undo. It
                        // also comes before the change of mind, so a caller such as 21, whom both
                        // 7 and 3 divide, counts as refused.
                        if (caller % 7 == 0)
                            session.Run("INSERT INTO nowhere VALUES (1)");
                        if (caller % 3 == 0)
                            throw std::runtime_error("changed my mind");
                        // Returns the count as it stood before this caller raised it, which the
                        // end of the test uses to put the callers in a row.
                        const std::int64_t now = session.Run("SELECT amount FROM things WHERE id = 'n'").Integer(0, 0);
                        session.Run("UPDATE things SET amount = ? WHERE id = 'n'", {now + 1});
                        return now;
                    }));
                }
                catch (const StoreError&)
                {
                    ++refused;
                }
                catch (const std::runtime_error&)
                {
                    ++thrown;
                }
            }
        });
    threads.clear();

    int kept = 0;
    for (int caller = 0; caller < Threads * Each; ++caller)
        kept += caller % 7 != 0 && caller % 3 != 0;
    // Rounds up because caller 0 counts too: 166 / 7 gives 23, for 0, 7 and so on to 154. Of the
    // 160 callers, 46 more change their minds and 91 are kept.
    EXPECT_EQ(refused, (Threads * Each + 6) / 7);
    EXPECT_EQ(thrown + refused + kept, Threads * Each);
    // What a caller was told is on disk: a store opened afresh finds each kept caller's row and count, and no other.
    auto reopened = Database::Open(where, folder.Path());
    const Rows rows = reopened->Read(
        [](Session& session) { return session.Run("SELECT id FROM things WHERE id LIKE 'caller%' ORDER BY amount"); });
    ASSERT_EQ(rows.Size(), static_cast<std::size_t>(kept));
    EXPECT_EQ(reopened->Read([](Session& session) {
        return session.Run("SELECT amount FROM things WHERE id = 'n'").Integer(0, 0);
    }),
              kept);
    // Each saw the counts before it, one after another, as if each had its own transaction.
    std::vector<std::int64_t> all;
    for (const auto& one : seen)
        all.insert(all.end(), one.begin(), one.end());
    // Sorted, the counts must read 0, 1, 2 and on to 90. Had two callers both seen 4, the sixth
    // entry would be 4 instead of 5.
    std::ranges::sort(all);
    for (std::size_t index = 0; index < all.size(); ++index)
        EXPECT_EQ(all[index], static_cast<std::int64_t>(index));
}

TEST_P(StoreTest, CallersWhoQueueWhileASharedCommitRunsAreAllServedOnceItEnds)
{
    // The first caller's transaction is held open until the others have queued behind it; the one who ran it must
    // then hand the next to them, and each must hear of his own outcome, the one that fails included.
    std::atomic<bool> release = false;
    // Waits inside its transaction, so the callers who come meanwhile cannot be served until the
    // flag is set.
    std::jthread first([&] {
        database->WriteShared([&](Session& session) {
            session.Run("INSERT INTO things (id, amount) VALUES ('first', 0)");
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    });
    // Time for the first caller to get into his transaction before the others arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    constexpr int Queued = 6;
    std::atomic<int> served = 0;
    std::atomic<int> refused = 0;
    std::vector<std::jthread> others;
    for (int caller = 0; caller < Queued; ++caller)
        others.emplace_back([&, caller] {
            try
            {
                database->WriteShared([&](Session& session) {
                    session.Run("INSERT INTO things (id, amount) VALUES (?, ?)",
                                {"queued" + std::to_string(caller), std::int64_t(caller)});
                    // His own row goes in before the statement that fails, so the count of five at
                    // the end also shows that this row was undone.
                    if (caller == 3)
                        session.Run("INSERT INTO nowhere VALUES (1)");
                });
                ++served;
            }
            catch (const StoreError&)
            {
                ++refused;
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release = true;
    first.join();
    // Joins the callers. One who was never handed his turn would make the test hang here.
    others.clear();
    EXPECT_EQ(served, Queued - 1);
    EXPECT_EQ(refused, 1) << "the caller whose statement failed hears so, and only he";
    EXPECT_EQ(database->Read([](Session& session) {
        return session.Run("SELECT COUNT(*) FROM things WHERE id LIKE 'queued%'").Integer(0, 0);
    }),
              Queued - 1);
}

TEST(Store, TheTransactionAfterACommitThatPromisesAWriteWaitsForIt)
{
    // The count of a sign-in shares a commit with another caller's work, and a third caller is queued behind them. The
    // commit wakes the sign-in and the third caller together; the third, who runs the next transaction, must already
    // find the sign-in's session promised, and wait for it, however soon he runs.
    Tests::TempFolder folder;
    const auto database = Database::Open("", folder.Path());
    database->Write([](Session& session) { session.Run("CREATE TABLE things (id TEXT PRIMARY KEY)"); });
    const auto heldUntil = [](std::atomic<bool>& release) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    std::atomic<bool> firstGoes = false;
    std::atomic<bool> secondGoes = false;
    // Keeps the store busy without writing anything, so that the next two callers queue up and
    // share the transaction after this one.
    std::jthread first([&] { database->WriteShared([&](Session&) { heldUntil(firstGoes); }); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::jthread other([&] {
        database->WriteShared([&](Session& session) {
            session.Run("INSERT INTO things (id) VALUES ('other')");
            heldUntil(secondGoes);
        });
    });
    // Lets the other caller queue before the sign-in does.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::jthread counting([&] {
        // The promise lives as long as this thread's function and is never made good. Whoever
        // waits for it must therefore give up by himself, after GatherLimit.
        Database::Promise session;
        database->WriteCommittedShared(
            [](Session& transaction) { transaction.Run("INSERT INTO things (id) VALUES ('count')"); },
            Database::Sync::WithNext, session);
        // Held far longer than anyone waits for it, then dropped.
        std::this_thread::sleep_for(Database::GatherLimit * 20);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    firstGoes = true;
    // By now the first caller is done, and the shared transaction stands open, held by the second
    // flag.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::chrono::steady_clock::time_point written;
    // Queues behind the open transaction and notes when his own write returned. The time needs no
    // lock, as it is read only after this thread is joined.
    std::jthread next([&] {
        database->WriteShared([](Session& transaction) { transaction.Run("INSERT INTO things (id) VALUES ('next')"); });
        written = std::chrono::steady_clock::now();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Taken before the flag is set, so the span measured can only be longer than the wait it
    // stands for, never shorter.
    const auto released = std::chrono::steady_clock::now();
    secondGoes = true;
    next.join();
    counting.join();
    // Had the third caller overlooked the promise, he would have taken no longer than the commits
    // themselves need.
    EXPECT_GE(written - released, Database::GatherLimit);
    EXPECT_EQ(database->Read([](Session& session) { return session.Run("SELECT id FROM things").Size(); }), 3U);
}

TEST(Store, SqliteSyncsTheCommitsThatWaitForTheDiskAndOnlyThose)
{
    Tests::TempFolder folder;
    const auto database = Database::Open("", folder.Path());
    // What SQLite says of its own setting, inside each kind of transaction, in turn on the one connection.
    const auto synchronous = [](Session& session) { return session.Run("PRAGMA synchronous").Integer(0, 0); };
    constexpr std::int64_t Normal = 1;
    constexpr std::int64_t Full = 2;
    // The order of the calls is part of the test. The setting stays with the connection, so each
    // kind of commit must put back what the one before it left: the plain shared write has to
    // return to Full, and the one after it to Normal.
    EXPECT_EQ(database->Write(synchronous), Full);
    EXPECT_EQ(database->WriteShared(synchronous, Database::Sync::WithNext), Normal);
    EXPECT_EQ(database->WriteShared(synchronous, Database::Sync::WithNext), Normal);
    EXPECT_EQ(database->WriteShared(synchronous), Full);
    EXPECT_EQ(database->WriteShared(synchronous, Database::Sync::WithNext), Normal);
    EXPECT_EQ(database->Write(synchronous), Full);
}

TEST(Store, RefusesAnAddressItCannotUse)
{
    Tests::TempFolder folder;
    EXPECT_THROW(Database::Open("mysql://x", folder.Path()), StoreError);
    try
    {
        // A host that begins with a slash is a folder of local sockets to PostgreSQL's client
        // library, so this fails without touching the network. The password is in the address to
        // show that the error does not repeat it.
        Database::Open("postgresql:///nowhere?host=/nonexistent&user=someone&password=hunter2", folder.Path());
        ADD_FAILURE() << "opened a database that is not there";
    }
    catch (const StoreError& error)
    {
        EXPECT_EQ(std::string(error.what()).find("hunter2"), std::string::npos) << error.what();
    }
}

TEST(Store, TheDefaultIsAnOwnerOnlyFileInTheDataFolder)
{
    Tests::TempFolder folder;
    auto database = Database::Open("", folder.Path());
    EXPECT_EQ(database->Kind(), "sqlite");
    // Only the bits for group and others are looked at: 0600 leaves nothing, while 0640 would
    // leave 040.
    const auto permissions = std::filesystem::status(folder.Path() / "crovask.db").permissions();
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST(Store, NumbersParametersOutsideQuotesForPostgres)
{
    // Of the four question marks only the first and the last are parameters. Those in quotes stay
    // as they are and use up no number, so the last becomes $2 and not $4.
    EXPECT_EQ(NumberParameters("SELECT ? , '?', \"a?\" WHERE x = ?"), "SELECT $1 , '?', \"a?\" WHERE x = $2");
}
}

namespace Crovask::Server::Store
{
// A store from before the 64-bit heartbeat: each player's "timestamp" statistic, in 32-bit seconds, becomes his last
// beat in milliseconds, and the statistic and its counts go.
TEST_P(StoreTest, TheHeartbeatsOfBeforeBecomeSixtyFourBitTimesOfThePlayers)
{
    // Takes the migrated store back to before version 13: the column goes, and so does the record
    // that the migration ran, so the next Open has it to do again.
    database->Write([](Session& session) {
        session.Run("ALTER TABLE players DROP COLUMN last_beat");
        session.Run("DELETE FROM schema_migrations WHERE version = 13");
        // Only A gets a timestamp below; B shows what becomes of a player without one.
        session.Run("INSERT INTO players (id, created) VALUES ('A', 0), ('B', 0)");
        session.Run("INSERT INTO statistics (player_id, name, value, updated) VALUES "
                    "('A', 'timestamp', 2147483000, 0), ('A', 'TotalWins', 3, 0)");
        session.Run("INSERT INTO statistic_counts (name, value, players) VALUES ('timestamp', 2147483000, 1), "
                    "('TotalWins', 3, 1)");
        session.Run("INSERT INTO statistic_count_blocks (name, block, players) VALUES ('timestamp', 8388605, 1)");
    });
    auto migrated = Database::Open(where, folder.Path());
    EXPECT_EQ(migrated->SchemaVersion(), Migrations().back().Version);
    migrated->Read([](Session& session) {
        const Rows beats = session.Run("SELECT id, last_beat FROM players ORDER BY id");
        ASSERT_EQ(beats.Size(), 2U);
        // The old seconds fit in 32 bits, but a thousand times as many do not, so the product must
        // be worked out in 64.
        EXPECT_EQ(beats.Integer(0, 1), 2147483000000);
        // A player who never sent a beat has none, rather than one at time zero.
        EXPECT_TRUE(beats.IsNull(1, 1));
        // The one row left in each of these two tables is that of TotalWins, which the migration
        // must not touch. The blocks held nothing but the timestamp, so they end up empty.
        EXPECT_EQ(session.Run("SELECT name FROM statistics").Size(), 1U);
        EXPECT_EQ(session.Run("SELECT name FROM statistic_counts").Size(), 1U);
        EXPECT_TRUE(session.Run("SELECT name FROM statistic_count_blocks").Empty());
    });
}
}
