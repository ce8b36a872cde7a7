#include "server/backend/backend_fixture.h"
#include "server/transport/refusal_log.h"
#include "server/transport/server_log.h"

#include <fstream>
#include <mutex>
#include <set>
#include <thread>

namespace Crovask::Server::Backend
{
namespace
{
INSTANTIATE_TEST_SUITE_P(Stores, BackendTest, testing::Values("sqlite", "postgresql"));

std::string Email(const std::string& address, const std::string& password)
{
    return Json{{"Email", address}, {"Password", password}}.dump();
}
}

TEST_P(BackendTest, ADeviceMakesItsAccountOnceAndOnlyItsSecretSignsInToIt)
{
    const Player first = NewPlayer();
    ASSERT_FALSE(first.Id.empty());
    EXPECT_EQ(first.Token.size(), 43U) << "256 bits, Base64url";

    const Json again = Ok("LoginWithDevice", DeviceBody(first.DeviceId, first.Secret), {});
    EXPECT_EQ(again["PlayerId"], first.Id);
    EXPECT_EQ(again["NewlyCreated"], false);
    EXPECT_NE(again["SessionTicket"], first.Token);

    // Knowing a device's id, which is no secret, gets nobody in.
    EXPECT_EQ(Code("LoginWithDevice", DeviceBody(first.DeviceId, std::string(64, 'x'))), 1003);
    EXPECT_EQ(Code("LoginWithDevice", DeviceBody("ANDROID_NOBODY", std::string(64, 'x'), false)), 1001);
    const struct
    {
        std::string Body;
        int Code;
    } refused[] = {
        {DeviceBody("", std::string(64, 'x')), 1000},
        {DeviceBody("ANDROID_SHORT", "too short"), 1000},
        {DeviceBody("ANDROID'; DROP TABLE players; --", std::string(64, 'x')), 1000},
        {R"({"DeviceId":"ANDROID_A","DeviceSecret":")" + std::string(64, 'x') + R"(","Admin":true})", 1000},
        {"not json", 1000},
    };
    for (const auto& one : refused)
        EXPECT_EQ(Code("LoginWithDevice", one.Body), one.Code) << one.Body;
}

TEST_P(BackendTest, ASessionWorksUntilItExpiresOrIsRevoked)
{
    const Player player = NewPlayer();
    Ok("GetPlayerProfile", "{}", player.Token);
    EXPECT_EQ(Code("GetPlayerProfile", "{}"), 1010);
    EXPECT_EQ(Code("GetPlayerProfile", "{}", player.Token + "x"), 1010);

    const Json second = Ok("LoginWithDevice", DeviceBody(player.DeviceId, player.Secret), {});
    Ok("Logout", "{}", player.Token);
    EXPECT_EQ(Code("GetPlayerProfile", "{}", player.Token), 1010) << "revoked";
    Ok("GetPlayerProfile", "{}", second.value("SessionTicket", ""));

    now += std::chrono::duration_cast<std::chrono::milliseconds>(settings.SessionLifetime).count() + 1;
    EXPECT_EQ(Code("GetPlayerProfile", "{}", second.value("SessionTicket", "")), 1010) << "expired";
}

// Every sign-in makes a session: those that have expired, and recovery codes past their hour, are forgotten as sign-ins
// go on, so that the tables hold what is live and not every sign-in there ever was.
TEST_P(BackendTest, ExpiredSessionsAndRecoveryCodesAreForgottenAsSignInsGoOn)
{
    const Player player = NewPlayer();
    Ok("AddUsernamePassword", R"({"Username":"ada","Email":"ada@example.org","Password":"first-password"})",
       player.Token);
    Ok("SendAccountRecoveryEmail", R"({"Email":"ada@example.org","TitleId":"CVK"})", {});
    const auto count = [&](const char* table) {
        return database->Read([&](Store::Session& session) {
            return session.Run(fmt::format("SELECT COUNT(*) FROM {}", table)).Integer(0, 0);
        });
    };
    ASSERT_EQ(count("recovery_tokens"), 1);
    // Past the session's end by more than the hour that the backend allows for clocks that differ.
    now += std::chrono::duration_cast<std::chrono::milliseconds>(settings.SessionLifetime + std::chrono::hours(1))
               .count() +
           1;

    // The clean-up rides along with sign-ins, one in so many: this many are sure to bring it and the commit after it.
    const std::string device = DeviceBody(player.DeviceId, player.Secret);
    std::string live;
    for (int signIn = 0; signIn < 130; ++signIn)
        live = Ok("LoginWithDevice", device, {})["SessionTicket"];
    EXPECT_EQ(count("recovery_tokens"), 0);
    EXPECT_EQ(count("sessions"), 130) << "the first session, long expired, is gone, and the live ones stay";
    EXPECT_EQ(Code("GetPlayerProfile", "{}", player.Token), 1010);
    Ok("GetPlayerProfile", "{}", live);
}

// A store that kept every session it ever made, as before sessions were forgotten, loses them a slice at a time: the
// sign-in that brings the clean-up does not wait while the whole backlog goes.
TEST_P(BackendTest, ABacklogOfExpiredSessionsGoesASliceAtATime)
{
    const Player player = NewPlayer();
    constexpr int Backlog = 3000;
    database->Write([&](Store::Session& session) {
        for (int old = 0; old < Backlog; ++old)
            session.Run("INSERT INTO sessions (token_hash, player_id, created, expires) VALUES (?, ?, 0, ?)",
                        {fmt::format("old-{}", old), player.Id, std::int64_t(old)});
    });
    const auto expired = [&] {
        return database->Read([&](Store::Session& session) {
            return session.Run("SELECT COUNT(*) FROM sessions WHERE created = 0").Integer(0, 0);
        });
    };
    const std::string device = DeviceBody(player.DeviceId, player.Secret);
    // One clean-up rides along with every so many sign-ins: this many bring exactly one.
    const auto cleanUp = [&] {
        for (int signIn = 0; signIn < 64; ++signIn)
            Ok("LoginWithDevice", device, {});
    };
    cleanUp();
    const std::int64_t left = expired();
    EXPECT_GT(left, 0) << "not all at once";
    EXPECT_LT(left, Backlog) << "but some";
    for (int round = 0; round < 4; ++round)
        cleanUp();
    EXPECT_EQ(expired(), 0);
    Ok("GetPlayerProfile", "{}", player.Token);
}

// Backends that share a store each keep their own clock. One whose clock runs a minute ahead forgets no session that
// the others still take.
TEST_P(BackendTest, ABackendWhoseClockRunsAheadForgetsNoSessionThatAnotherStillTakes)
{
    const Player player = NewPlayer();
    constexpr std::int64_t Minute = 60'000;
    now += std::chrono::duration_cast<std::chrono::milliseconds>(settings.SessionLifetime).count() - Minute / 2;
    const auto onTime = settings.Now;
    settings.Now = [this] { return now.load() + Minute; };
    Restart();
    const std::string device = DeviceBody(player.DeviceId, player.Secret);
    for (int signIn = 0; signIn < 130; ++signIn)
        Ok("LoginWithDevice", device, {});

    settings.Now = onTime;
    Restart();
    Ok("GetPlayerProfile", "{}", player.Token);
}

TEST_P(BackendTest, SecretsAreKeptOnlyAsSaltedArgon2idHashesAndTokensOnlyAsHashes)
{
    const Player one = NewPlayer();
    const Player two = NewPlayer();
    Ok("AddUsernamePassword", R"({"Username":"mina","Email":"mina@example.org","Password":"lantern-light"})",
       one.Token);

    const Store::Rows rows = database->Read([](Store::Session& session) {
        return session.Run("SELECT secret_hash FROM device_links UNION ALL SELECT password_hash FROM password_logins "
                           "UNION ALL SELECT token_hash FROM sessions");
    });
    std::set<std::string> seen;
    for (std::size_t row = 0; row < rows.Size(); ++row)
    {
        const std::string stored = rows.Text(row, 0);
        EXPECT_TRUE(seen.insert(stored).second) << "each has its own salt";
        for (const std::string& secret : {one.Secret, two.Secret, one.Token, two.Token, std::string("lantern-light")})
            EXPECT_EQ(stored.find(secret), std::string::npos);
    }
    EXPECT_EQ(rows.Size(), 5U);
    EXPECT_TRUE(rows.Text(0, 0).starts_with("$argon2id$"));
    EXPECT_TRUE(rows.Text(2, 0).starts_with("$argon2id$"));
}

TEST_P(BackendTest, StrangersSlowAnAccountDownButNeverShutItsOwnerOut)
{
    settings.FailuresPerAccountAndAddress = 3;
    settings.FailuresPerAccount = 4;
    settings.FailuresPerAddress = 5;
    settings.FirstSignInDelay = std::chrono::seconds(10);
    settings.LongestSignInDelay = std::chrono::seconds(15);
    Restart();
    const Player owner = NewPlayer(); // from 127.0.0.1, which the account now knows
    const std::string right = DeviceBody(owner.DeviceId, owner.Secret);
    const std::string wrong = DeviceBody(owner.DeviceId, std::string(64, 'w'));

    // One stranger's address fills its allowance for the account: refused there, even with the right secret.
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(Code("LoginWithDevice", wrong, {}, "127.0.0.2"), 1003);
    EXPECT_EQ(Code("LoginWithDevice", right, {}, "127.0.0.2"), 429);

    // The fourth failure from anywhere fills the account's: now each stranger waits after each of his attempts,
    // longer each time, and for himself alone.
    EXPECT_EQ(Code("LoginWithDevice", wrong, {}, "127.0.0.3"), 1003);
    const Tests::HttpAnswer slowed = Send("LoginWithDevice", wrong, {}, "127.0.0.3");
    EXPECT_EQ(slowed.Status, 429);
    EXPECT_NE(slowed.Raw.find("Retry-After: 10\r\n"), std::string::npos) << slowed.Raw;
    EXPECT_EQ(Code("LoginWithDevice", wrong, {}, "127.0.0.4"), 1003) << "another address is heard once";
    const Tests::HttpAnswer longer = Send("LoginWithDevice", wrong, {}, "127.0.0.4");
    EXPECT_NE(longer.Raw.find("Retry-After: 15\r\n"), std::string::npos) << "the next wait is longer";
    now += 10000;
    EXPECT_EQ(Code("LoginWithDevice", wrong, {}, "127.0.0.3"), 1003);
    EXPECT_EQ(Code("LoginWithDevice", wrong, {}, "127.0.0.4"), 429);

    // The owner meanwhile signs in from where he did before at once, and from a new place at his first try, which
    // no stranger's wait has taken; a wrong try there makes him wait like anyone.
    Ok("LoginWithDevice", right, {});
    Ok("LoginWithDevice", right, {}, "127.0.0.6");
    EXPECT_EQ(Code("LoginWithDevice", wrong, {}, "127.0.0.8"), 1003);
    EXPECT_EQ(Code("LoginWithDevice", right, {}, "127.0.0.8"), 429);
    now += 15000;
    Ok("LoginWithDevice", right, {}, "127.0.0.8");

    // An address that fails on many accounts is refused on all of them.
    for (int account = 0; account < 5; ++account)
        EXPECT_EQ(Code("LoginWithEmail", Email(fmt::format("{}@example.org", account), "wrong-one"), {}, "127.0.0.7"),
                  1003);
    EXPECT_EQ(Code("LoginWithEmail", Email("5@example.org", "wrong-one"), {}, "127.0.0.7"), 429);

    now += std::chrono::duration_cast<std::chrono::milliseconds>(settings.LimitWindow).count() + 1;
    Ok("LoginWithDevice", right, {}, "127.0.0.2");
}

TEST_P(BackendTest, AnOwnersAddressIsWrittenOnlyNowAndThenYetStaysKnownForItsLifetimeAfterEachSignIn)
{
    // One stranger's failure slows the account for an hour, from every address it does not know.
    settings.FailuresPerAccount = 1;
    settings.FirstSignInDelay = std::chrono::hours(1);
    settings.LongestSignInDelay = std::chrono::hours(1);
    settings.KnownAddressLifetime = std::chrono::hours(64);
    Restart();
    constexpr std::int64_t Hour = 3600 * 1000;
    const Player owner = NewPlayer();
    const std::string right = DeviceBody(owner.DeviceId, owner.Secret);
    const std::string wrong = DeviceBody(owner.DeviceId, std::string(64, 'w'));
    const auto written = [&] {
        return database->Read([&](Store::Session& session) {
            return session
                .Run("SELECT last_seen FROM known_addresses WHERE player_id = ? AND address = '127.0.0.1'", {owner.Id})
                .Integer(0, 0);
        });
    };
    const std::int64_t made = now;
    EXPECT_EQ(written(), made);

    // Within an hour of the written time, a sign-in leaves it as it is; after that it writes its own.
    now += Hour / 2;
    Ok("LoginWithDevice", right, {});
    EXPECT_EQ(written(), made);
    now += Hour;
    Ok("LoginWithDevice", right, {});
    EXPECT_EQ(written(), now.load());

    // A sign-in that wrote nothing still keeps the address known for the whole lifetime after it.
    now += Hour / 2;
    Ok("LoginWithDevice", right, {});
    now += 64 * Hour - 60 * 1000;
    EXPECT_EQ(Code("LoginWithDevice", wrong, {}, "127.0.0.2"), 1003);
    EXPECT_EQ(Code("LoginWithDevice", right, {}, "127.0.0.2"), 429) << "the account is slowed";
    Ok("LoginWithDevice", right, {});
    EXPECT_EQ(written(), now.load());

    // Long after the last sign-in, the address is a stranger's like any other.
    now += 66 * Hour;
    EXPECT_EQ(Code("LoginWithDevice", wrong, {}, "127.0.0.2"), 1003);
    EXPECT_EQ(Code("LoginWithDevice", wrong, {}), 1003);
    EXPECT_EQ(Code("LoginWithDevice", right, {}), 429);
}

TEST_P(BackendTest, ARightSecretStartsAnAddresssCountOnTheAccountAgainAndTheNewCountStillStopsAtItsLimit)
{
    settings.FailuresPerAccountAndAddress = 3;
    settings.FailuresPerAccount = 100;
    settings.FailuresPerAddress = 100;
    Restart();
    const Player owner = NewPlayer();
    const std::string right = DeviceBody(owner.DeviceId, owner.Secret);
    const std::string wrong = DeviceBody(owner.DeviceId, std::string(64, 'w'));
    // Each right secret, the third attempt of its round, leaves the next round all three.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(Code("LoginWithDevice", wrong, {}, "127.0.0.2"), 1003) << round;
        EXPECT_EQ(Code("LoginWithDevice", wrong, {}, "127.0.0.2"), 1003) << round;
        Ok("LoginWithDevice", right, {}, "127.0.0.2");
    }
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(Code("LoginWithDevice", wrong, {}, "127.0.0.2"), 1003) << attempt;
    EXPECT_EQ(Code("LoginWithDevice", right, {}, "127.0.0.2"), 429);
    Ok("LoginWithDevice", right, {}, "127.0.0.3");
}

TEST_P(BackendTest, ParallelGuessesCheckNoMoreSecretsThanTheLimitAllows)
{
    settings.FailuresPerAccountAndAddress = 4;
    settings.FailuresPerAccount = 6;
    settings.FailuresPerAddress = 1000;
    settings.HashesPerAddress = 1000;
    Restart();
    const Player owner = NewPlayer();
    const std::string wrong = DeviceBody(owner.DeviceId, std::string(64, 'w'));
    // 40 guesses at once from one address, then 40 at once from another.
    const auto guess = [&](const std::function<std::string(int)>& from) {
        std::atomic<int> checked = 0;
        std::atomic<int> refused = 0;
        std::vector<std::jthread> guessers;
        for (int guesser = 0; guesser < 40; ++guesser)
            guessers.emplace_back([&, guesser] {
                const int code = Call("LoginWithDevice", wrong, {}, from(guesser)).second.value("Code", 0);
                ++(code == 1003 ? checked : refused);
            });
        guessers.clear();
        EXPECT_EQ(checked + refused, 40);
        return checked.load();
    };
    EXPECT_EQ(guess([](int) { return "127.0.0.2"; }), 4);
    EXPECT_EQ(guess([](int) { return "127.0.1.1"; }), 2)
        << "the account's allowance of 6, of which 4 are gone; then the address waits";
    Ok("LoginWithDevice", DeviceBody(owner.DeviceId, owner.Secret), {});
}

// PostgreSQL tells how far its log is on disk, so there a test can see that nothing is answered before its write is.
struct DurableAnswers : BackendTest
{
    /// Whether all that the log holds is on disk: after a commit that waited, and nothing written since, it is; after
    /// one that did not, not for a while (its log writer syncs it within a fifth of a second). A log whose last record
    /// ends a page tells where the next one would go, past the next page's header, while the disk holds it up to the
    /// page's end: a header's length (at most 40 bytes) beyond a whole page is all on disk, as no record is shorter
    /// than 24 bytes.
    bool LogOnDisk()
    {
        return database->Read([](Store::Session& session) {
            return session
                       .Run("SELECT CASE WHEN pg_current_wal_flush_lsn() >= pg_current_wal_insert_lsn() "
                            "OR ((pg_current_wal_flush_lsn() - '0/0'::pg_lsn) % current_setting('wal_block_size')::int "
                            "= 0 AND pg_current_wal_insert_lsn() - pg_current_wal_flush_lsn() <= 40) THEN 1 ELSE 0 END")
                       .Integer(0, 0) == 1;
        });
    }
};
INSTANTIATE_TEST_SUITE_P(Postgres, DurableAnswers, testing::Values("postgresql"));

TEST_P(DurableAnswers, ASignInIsAnsweredOnlyOnceWhatItCountedAndWroteIsOnDisk)
{
    const Player owner = NewPlayer();
    for (int round = 0; round < 5; ++round)
    {
        EXPECT_EQ(Code("LoginWithDevice", DeviceBody(owner.DeviceId, std::string(64, 'w'))), 1003);
        EXPECT_TRUE(LogOnDisk()) << "a wrong secret answered before its attempt was on disk, round " << round;
        Ok("LoginWithDevice", DeviceBody(owner.DeviceId, owner.Secret), {});
        EXPECT_TRUE(LogOnDisk()) << "a session answered before it was on disk, round " << round;
    }
    // Parallel sign-ins share their syncs, and are each answered after theirs.
    std::vector<Player> players;
    for (int player = 0; player < 8; ++player)
        players.push_back(NewPlayer());
    std::atomic<int> signedIn = 0;
    std::vector<std::jthread> threads;
    for (const Player& player : players)
        threads.emplace_back([&] {
            for (int round = 0; round < 5; ++round)
                signedIn += Call("LoginWithDevice", DeviceBody(player.DeviceId, player.Secret)).first == 200;
        });
    threads.clear();
    EXPECT_EQ(signedIn, 40);
    EXPECT_TRUE(LogOnDisk());
}

TEST_P(BackendTest, AnAccountWithAnEmailSignsInByItAndSaysSoInItsProfile)
{
    const Player player = NewPlayer();
    const Player other = NewPlayer();
    const std::string add = R"({"Username":"mina","Email":"Mina@Example.org","Password":"lantern-light"})";
    EXPECT_EQ(Code("AddUsernamePassword", R"({"Username":"mina","Email":"","Password":"x"})", player.Token), 1000);
    Ok("AddUsernamePassword", add, player.Token);
    EXPECT_EQ(Code("AddUsernamePassword", add, player.Token), 1011);
    EXPECT_EQ(Code("AddUsernamePassword", R"({"Username":"mina","Email":"lucy@example.org","Password":"abcdefg"})",
                   other.Token),
              1012)
        << "a user name, which is no secret, is taken";
    const auto named = [](const std::string& username, const std::string& email) {
        return Json{{"Username", username}, {"Email", email}, {"Password", "lantern-light"}}.dump();
    };
    std::string lowered = player.Id;
    std::ranges::transform(lowered, lowered.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string& squatted : {player.Id, lowered})
        EXPECT_EQ(Code("AddUsernamePassword", named(squatted, "squat@example.org"), other.Token), 1012)
            << "another player's id, which anyone may have seen, is his alone: " << squatted;
    Ok("AddUsernamePassword", named(other.Id, "other@example.org"), other.Token);

    const Json signedIn = Ok("LoginWithEmail", Email("mina@example.org", "lantern-light"), {});
    EXPECT_EQ(signedIn["PlayerId"], player.Id);
    EXPECT_GT(signedIn.value("Expiration", 0LL), now.load());
    EXPECT_EQ(Code("LoginWithEmail", Email("mina@example.org", "lantern-dark")), 1003);
    EXPECT_EQ(Code("LoginWithEmail", Email("nobody@example.org", "lantern-light")), 1003);
    EXPECT_EQ(Code("LoginWithEmail", Email("", "")), 1000);

    Ok("UpdateDisplayName", R"({"DisplayName":"Mina H."})", player.Token);
    const Json own = Ok("GetPlayerProfile", "{}", player.Token)["Profile"];
    EXPECT_EQ(own["DisplayName"], "Mina H.");
    ASSERT_EQ(own["LinkedAccounts"].size(), 2U);
    EXPECT_EQ(own["LinkedAccounts"][0],
              (Json{{"Platform", 11}, {"PlatformUserId", player.DeviceId}, {"Username", ""}}));
    EXPECT_EQ(own["LinkedAccounts"][1]["Platform"], 1);
    EXPECT_EQ(own["LinkedAccounts"][1]["Username"], "mina");

    // Anyone else sees the public profile: no way in is shown.
    const Json seen = Ok("GetPlayerProfile", Json{{"PlayerId", player.Id}}.dump(), other.Token)["Profile"];
    EXPECT_EQ(seen["DisplayName"], "Mina H.");
    EXPECT_TRUE(seen["LinkedAccounts"].empty());
    EXPECT_EQ(Code("GetPlayerProfile", R"({"PlayerId":"0000000000000000"})", other.Token), 1001);
}

TEST_P(BackendTest, HashesQueueInTheirOwnPoolWhileCallsThatNeedNoneGoOn)
{
    const Player player = NewPlayer();
    Ok("AddUsernamePassword", R"({"Username":"iris","Email":"iris@example.org","Password":"first-password"})",
       player.Token);
    // A hash of a second or so on one thread, with room for one more to wait.
    settings.DeviceSecretCost = {3000, 1024U * 1024};
    settings.HashThreads = 1;
    settings.HashQueue = 1;
    Restart();
    std::vector<std::jthread> linking;
    for (int device = 0; device < 2; ++device)
        linking.emplace_back([&, device] {
            Ok("LinkDevice",
               Json{{"DeviceId", fmt::format("ANDROID_SLOW{}", device)}, {"DeviceSecret", player.Secret}}.dump(),
               player.Token);
        });
    for (int wait = 0; backend->HashesWaiting() < 2 && wait < 500; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(backend->HashesWaiting(), 2U);

    // The pool is full: one more hash is refused at once, to be tried again.
    const Tests::HttpAnswer busy =
        Send("LinkDevice", Json{{"DeviceId", "ANDROID_SLOW2"}, {"DeviceSecret", player.Secret}}.dump(), player.Token);
    EXPECT_EQ(busy.Status, 503);
    EXPECT_NE(busy.Raw.find("Retry-After: 1\r\n"), std::string::npos) << busy.Raw;
    // What needs no hash is answered without one: a made-up recovery code, a second password, any other call.
    EXPECT_EQ(Code("ResetPassword", Json{{"Token", std::string(43, 'm')}, {"Password", "new-password"}}.dump()), 1010);
    EXPECT_EQ(Code("AddUsernamePassword", R"({"Username":"iris2","Email":"iris2@example.org","Password":"secret"})",
                   player.Token),
              1011);
    for (int call = 0; call < 10; ++call)
        Ok("GetPlayerProfile", "{}", player.Token);
    EXPECT_GT(backend->HashesWaiting(), 0U) << "all of that while the hashes still ran";

    // What the pool refuses costs no attempt: more refusals than the address's allowance for the account, from an
    // address that it does not know, and its password still signs in once the pool is free. The refusals are
    // logged as what they are, not as a spent allowance.
    std::vector<std::string> lines;
    std::mutex mutex;
    const ServerLog::Capture capture([&](ServerLog::Level, std::string_view line) {
        std::lock_guard lock(mutex);
        if (line.find("LoginWithEmail") != std::string_view::npos)
            lines.emplace_back(line);
    });
    for (int attempt = 0; attempt <= settings.FailuresPerAccountAndAddress; ++attempt)
        EXPECT_EQ(Send("LoginWithEmail", Email("iris@example.org", "first-password"), {}, "127.0.0.2").Status, 503);
    linking.clear();
    Ok("LoginWithEmail", Email("iris@example.org", "first-password"), {}, "127.0.0.2");
    for (int attempt = 0; attempt < settings.FailuresPerAccountAndAddress; ++attempt)
        EXPECT_EQ(Code("LoginWithEmail", Email("iris@example.org", "wrong-password"), {}, "127.0.0.2"), 1003);
    EXPECT_EQ(Send("LoginWithEmail", Email("iris@example.org", "first-password"), {}, "127.0.0.2").Status, 429);
    RefusalLog::Shared().Flush();
    std::lock_guard lock(mutex);
    const auto logged = [&](std::string_view what) {
        return std::ranges::count_if(lines,
                                     [&](const std::string& line) { return line.find(what) != std::string::npos; });
    };
    EXPECT_EQ(logged("busy signing players in"), 1);
    EXPECT_EQ(logged("Too many failed attempts"), 1);
}

TEST_P(BackendTest, WhetherAnAddressHasAnAccountIsToldOnlyToTheAddress)
{
    const Player owner = NewPlayer();
    const Player stranger = NewPlayer();
    Ok("AddUsernamePassword", R"({"Username":"nora","Email":"nora@example.org","Password":"owner-password"})",
       owner.Token);
    // The stranger hears what anyone hears who gives a new address, and the address's owner learns of it by mail.
    Ok("AddUsernamePassword", R"({"Username":"guess","Email":"Nora@example.org","Password":"guess-password"})",
       stranger.Token);
    std::vector<std::string> mails;
    for (const auto& entry : std::filesystem::directory_iterator(settings.Mail.Outbox))
    {
        std::ifstream stream(entry.path());
        mails.emplace_back(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    ASSERT_EQ(mails.size(), 2U);
    std::sort(mails.begin(), mails.end(), [](const std::string& a, const std::string& b) {
        return a.find("has an account already") < b.find("has an account already");
    });
    EXPECT_NE(mails[1].find("now signs in"), std::string::npos) << mails[1];
    EXPECT_NE(mails[0].find("has an account already"), std::string::npos) << mails[0];

    EXPECT_EQ(Code("LoginWithEmail", Email("nora@example.org", "guess-password")), 1003);
    EXPECT_EQ(Ok("LoginWithEmail", Email("nora@example.org", "owner-password"), {})["PlayerId"], owner.Id);
    EXPECT_TRUE(Ok("GetPlayerProfile", "{}", stranger.Token)["Profile"]["LinkedAccounts"].size() == 1U)
        << "the stranger's account got no password";
    // Still free to take an address of his own.
    Ok("AddUsernamePassword", R"({"Username":"guess","Email":"guess@example.org","Password":"guess-password"})",
       stranger.Token);
    EXPECT_EQ(Ok("LoginWithEmail", Email("guess@example.org", "guess-password"), {})["PlayerId"], stranger.Id);
}

TEST_P(BackendTest, AnAddressMakesOnlySoManyAccountsAndTriesOnlySoManyResets)
{
    settings.AccountsPerAddress = 2;
    settings.ResetsPerAddress = 2;
    Restart();
    for (int device = 0; device < 2; ++device)
        Ok("LoginWithDevice", DeviceBody(fmt::format("ANDROID_MANY{}", device), std::string(64, 'm')), {}, "127.0.0.2");
    EXPECT_EQ(Code("LoginWithDevice", DeviceBody("ANDROID_MANY2", std::string(64, 'm')), {}, "127.0.0.2"), 429);
    Ok("LoginWithDevice", DeviceBody("ANDROID_MANY0", std::string(64, 'm')), {}, "127.0.0.2"); // signing in goes on
    Ok("LoginWithDevice", DeviceBody("ANDROID_MANY2", std::string(64, 'm')), {}, "127.0.0.3");

    const std::string reset = Json{{"Token", std::string(43, 'r')}, {"Password", "new-password"}}.dump();
    EXPECT_EQ(Code("ResetPassword", reset, {}, "127.0.0.2"), 1010);
    EXPECT_EQ(Code("ResetPassword", reset, {}, "127.0.0.2"), 1010);
    EXPECT_EQ(Code("ResetPassword", reset, {}, "127.0.0.2"), 429);
    EXPECT_EQ(Code("ResetPassword", reset, {}, "127.0.0.3"), 1010);
}

// An IPv6 caller may speak from any address of his /64: it is one address to the shares, and the account that he
// signed in to knows him from all of it. An IPv4 caller, however the listener writes him, is his address itself.
TEST_P(BackendTest, AnIPv6CallerIsCountedAndKnownByHisSlash64AndAnIPv4OneByHisAddress)
{
    settings.AccountsPerAddress = 2;
    settings.FailuresPerAccount = 1;
    settings.FirstSignInDelay = std::chrono::hours(1);
    settings.LongestSignInDelay = std::chrono::hours(1);
    Restart();
    // Straight to the service, as the listener passes it a caller from an address that this machine has not got.
    const auto code = [&](const std::string& device, std::string_view from, bool right = true) {
        const HttpRequest request{.Method = "POST",
                                  .Target = "/api/LoginWithDevice",
                                  .Body = DeviceBody(device, std::string(64, right ? 'r' : 'w')),
                                  .RemoteAddress = std::string(from),
                                  .Secure = true};
        const HttpResponse answer = backend->Handle(request);
        return answer.Status == 200 ? 0 : Json::parse(answer.Body, nullptr, false).value("Code", -1);
    };

    EXPECT_EQ(code("ANDROID_NET0", "2001:db8:1:2::1"), 0);
    EXPECT_EQ(code("ANDROID_NET1", "2001:db8:1:2:ffff:ffff:ffff:ffff"), 0);
    EXPECT_EQ(code("ANDROID_NET2", "2001:db8:1:2::3"), 429) << "the /64 has made its two";
    EXPECT_EQ(code("ANDROID_NET2", "2001:db8:1:3::1"), 0) << "the next /64 is someone else";
    EXPECT_EQ(code("ANDROID_NET3", "203.0.113.5"), 0);

    // A stranger slows both accounts and waits from all of his /64; their owners are known from their networks.
    for (const char* device : {"ANDROID_NET0", "ANDROID_NET3"})
        EXPECT_EQ(code(device, "2001:db8:9::1", false), 1003);
    EXPECT_EQ(code("ANDROID_NET0", "2001:db8:9:0:ffff::1", false), 429);
    EXPECT_EQ(code("ANDROID_NET0", "2001:db8:1:2::abcd"), 0);
    EXPECT_EQ(code("ANDROID_NET3", "::ffff:203.0.113.5"), 0);
    EXPECT_EQ(code("ANDROID_NET3", "203.0.113.6", false), 1003);
    EXPECT_EQ(code("ANDROID_NET3", "203.0.113.6"), 429) << "the next address is a stranger";

    const Store::Rows rows =
        database->Read([&](Store::Session& session) { return session.Run("SELECT address FROM known_addresses", {}); });
    std::multiset<std::string> known;
    for (std::size_t row = 0; row < rows.Size(); ++row)
        known.insert(rows.Text(row, 0));
    EXPECT_EQ(known, (std::multiset<std::string>{"2001:db8:1:2::/64", "2001:db8:1:2::/64", "2001:db8:1:3::/64",
                                                 "203.0.113.5"}));
}

TEST_P(BackendTest, DisplayNamesAreTrimmedRefuseWhatHidesAndAreToldApartByTheirKey)
{
    const Player first = NewPlayer();
    const Player second = NewPlayer();
    const auto rename = [&](const Player& player, const std::string& name) {
        return Call("UpdateDisplayName", Json{{"DisplayName", name}}.dump(), player.Token);
    };
    EXPECT_EQ(rename(first, "  \u00C4DMIN  ").second["DisplayName"], "\u00C4DMIN");
    const struct
    {
        const char* Name;
        int Status;
    } names[] = {
        {"\u00E4dmin", 409},                           // case
        {"a\u0308dmin", 409},                          // decomposed
        {"\uFF21\u0308\uFF24\uFF2D\uFF29\uFF2E", 409}, // full width
        {"\u202Enimda", 400},                          // a right-to-left override
        {"ad\u200Bmin", 400},                          // zero width
        {"\uFEFFadmin", 400},                          // a byte-order mark
        {"ad\u0007min", 400},
        {"ad\u00A0min", 400}, // a space that is not a plain one
        {"Al", 400},
        {"Nineteen characters", 400},
        {"Eighteen character", 200},
        {"<b>Bold</b>", 200},        // only text: the game shows it as it stands
        {"\u2800\u2800\u2800", 400}, // blank Braille patterns show nothing
        {"ad\u2800min", 400},
        {"\u0301\u0301\u0301", 400}, // marks on nothing
        // Letters of other scripts that look like the first's.
        {"\u00C4D\u041CIN", 409},  // a Cyrillic Em
        {"\u0391\u0308DMIN", 409}, // a Greek Alpha with its diaeresis
    };
    for (const auto& one : names)
        EXPECT_EQ(rename(second, one.Name).first, one.Status) << one.Name;

    // Runs of spaces are kept as one, and so are told apart as one.
    EXPECT_EQ(rename(second, "  Two    Spaces ").second["DisplayName"], "Two Spaces");
    EXPECT_EQ(rename(first, "Two Spaces").first, 409);

    // Names kept from before keys get theirs at start, the older one first.
    database->Write([&](Store::Session& session) {
        session.Run("UPDATE players SET display_name = 'Old Name', display_key = NULL WHERE id = ?", {first.Id});
    });
    Restart();
    EXPECT_EQ(rename(second, "OLD NAME").first, 409);
}

// Names that look alike are one name whatever their case: capitals with digits for letters, small letters in runs
// that look like one, and letters of other scripts. Names that differ to the eye stay two.
TEST_P(BackendTest, NamesThatLookAlikeInAnyCaseAreOneName)
{
    const Player first = NewPlayer();
    const Player second = NewPlayer();
    const auto rename = [&](const Player& player, const std::string& name) {
        return Call("UpdateDisplayName", Json{{"DisplayName", name}}.dump(), player.Token).first;
    };
    ASSERT_EQ(rename(first, "admin"), 200);
    const struct
    {
        const char* Name;
        int Status;
    } names[] = {
        {"ADM1N", 409},  {"adm1n", 409}, {"AdMlN", 409}, // a small L for the I
        {"adrnin", 409},                                 // r and n for the m
        {"аdmіn", 409},                                  // a Cyrillic a and i
        {"ΑDMΙN", 409},                                  // a Greek Alpha and Iota
        {"АDM1N", 409},                                  // a Cyrillic A, and a digit
        {"admins", 200}, {"adman", 200}, {"badmin", 200}, {"Aida", 200},
    };
    for (const auto& one : names)
        EXPECT_EQ(rename(second, one.Name), one.Status) << one.Name;

    ASSERT_EQ(rename(first, "B0B"), 200);
    for (const char* name : {"bob", "BOB", "b0b", "ВОВ"})
        EXPECT_EQ(rename(second, name), 409) << name;
    EXPECT_EQ(rename(second, "Bo Bo"), 200);

    // A store whose skeletons were taken of the name as it stood has them taken anew, so that the name it holds is
    // told apart from its look-alikes in another case as a new one is.
    ASSERT_EQ(rename(first, "admin"), 200);
    database->Write([&](Store::Session& session) {
        session.Run("UPDATE players SET display_skeleton = 'adrnin' WHERE id = ?", {first.Id});
        session.Run("DELETE FROM schema_migrations WHERE version = 14");
    });
    EXPECT_EQ(rename(second, "ADM1N"), 200) << "the old skeleton misses it";
    ASSERT_EQ(rename(second, "Someone Else"), 200);
    Store::Database::Open(where, folder.Path());
    Restart();
    EXPECT_EQ(rename(second, "ADM1N"), 409);
}

TEST_P(BackendTest, ADeviceMovesToAnotherAccountOnlyWhenForcedAndProven)
{
    const Player device = NewPlayer();
    const Player account = NewPlayer();
    const auto link = [&](const std::string& secret, bool force) {
        return Json{{"DeviceId", device.DeviceId}, {"DeviceSecret", secret}, {"ForceLink", force}}.dump();
    };
    EXPECT_EQ(Code("LinkDevice", link(std::string(64, 'z'), true), account.Token), 1003)
        << "the id alone moves nothing";
    EXPECT_EQ(Code("LinkDevice", link(device.Secret, false), account.Token), 1012);
    Ok("LinkDevice", link(device.Secret, true), account.Token);

    const Json signedIn = Ok("LoginWithDevice", DeviceBody(device.DeviceId, device.Secret), {});
    EXPECT_EQ(signedIn["PlayerId"], account.Id);
    const Json profile = Ok("GetPlayerProfile", "{}", account.Token)["Profile"];
    EXPECT_EQ(profile["LinkedAccounts"].size(), 2U);
    EXPECT_TRUE(Ok("GetPlayerProfile", "{}", device.Token)["Profile"]["LinkedAccounts"].empty());

    // A new device joins an account without any force.
    Ok("LinkDevice", Json{{"DeviceId", "ANDROID_SECOND"}, {"DeviceSecret", std::string(64, 's')}}.dump(),
       account.Token);
    EXPECT_EQ(Ok("LoginWithDevice", DeviceBody("ANDROID_SECOND", std::string(64, 's')), {})["PlayerId"], account.Id);
}

TEST_P(BackendTest, ARecoveryMailGoesToTheOutboxAndItsCodeSetsANewPassword)
{
    const Player player = NewPlayer();
    Ok("AddUsernamePassword", R"({"Username":"lucy","Email":"lucy@example.org","Password":"first-password"})",
       player.Token);
    const auto mails = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(settings.Mail.Outbox))
            found.push_back(entry.path());
        return found;
    };
    const std::vector<std::filesystem::path> before = mails(); // the new account's own
    Ok("SendAccountRecoveryEmail", R"({"Email":"nobody@example.org","TitleId":"CVK"})", {});
    EXPECT_EQ(mails().size(), before.size()) << "no mail for an address without an account";
    Ok("SendAccountRecoveryEmail", R"({"Email":"lucy@example.org","TitleId":"CVK"})", {});

    std::vector<std::filesystem::path> after = mails();
    std::erase_if(after, [&](const auto& path) { return std::ranges::find(before, path) != before.end(); });
    ASSERT_EQ(after.size(), 1U);
    EXPECT_EQ(std::filesystem::status(after[0]).permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    std::ifstream stream(after[0]);
    const std::string mail((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    EXPECT_NE(mail.find("To: lucy@example.org\r\n"), std::string::npos);
    const std::size_t at = mail.find("game within the hour:\r\n\r\n");
    ASSERT_NE(at, std::string::npos) << mail;
    const std::string code = mail.substr(at + 25, 43);

    Ok("ResetPassword", Json{{"Token", code}, {"Password", "second-password"}}.dump(), {});
    EXPECT_EQ(Code("ResetPassword", Json{{"Token", code}, {"Password", "third-password"}}.dump()), 1010) << "once";
    EXPECT_EQ(Code("GetPlayerProfile", "{}", player.Token), 1010) << "every session ends";
    EXPECT_EQ(Code("LoginWithEmail", Email("lucy@example.org", "first-password")), 1003);
    Ok("LoginWithEmail", Email("lucy@example.org", "second-password"), {});
}

// Strangers who spend an account's allowance, its mails and its recovery mails still leave its owner a way in: his
// first try from a new address, and the recovery code in his inbox, after which he signs in from there at once.
TEST_P(BackendTest, StrangersWhoSpendAnAccountsAllowanceCannotKeepItsOwnerFromARecoveryCode)
{
    settings.FailuresPerAccount = 2;
    settings.RecoveryMailsPerAccount = 2;
    settings.FirstSignInDelay = std::chrono::hours(1);
    settings.LongestSignInDelay = std::chrono::hours(1);
    Restart();
    const Player owner = NewPlayer();
    Ok("AddUsernamePassword", R"({"Username":"olga","Email":"olga@example.org","Password":"olga-password"})",
       owner.Token);
    const std::string right = Email("olga@example.org", "olga-password");
    const std::string wrong = Email("olga@example.org", "guess-password");
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
        EXPECT_EQ(Code("LoginWithEmail", wrong, {}, from), 1003);
    EXPECT_EQ(Code("LoginWithEmail", right, {}, "127.0.0.4"), 429) << "the stranger waits";

    // The owner's first try from a new address is his own; a slip there makes him wait an hour.
    Ok("LoginWithEmail", right, {}, "127.0.0.9");
    EXPECT_EQ(Code("LoginWithEmail", wrong, {}, "127.0.0.10"), 1003);
    EXPECT_EQ(Code("LoginWithEmail", right, {}, "127.0.0.10"), 429);

    // Strangers spend the mails that an address's owner is sent, and then the recovery mails.
    for (int stranger = 0; stranger < 3; ++stranger)
    {
        const Player other = NewPlayer();
        Call("AddUsernamePassword",
             Json{{"Username", fmt::format("other{}", stranger)},
                  {"Email", "olga@example.org"},
                  {"Password", "other-password"}}
                 .dump(),
             other.Token, fmt::format("127.0.1.{}", stranger + 1));
    }
    const std::string recovery = R"({"Email":"olga@example.org","TitleId":"CVK"})";
    Ok("SendAccountRecoveryEmail", recovery, {}, "127.0.0.2");
    Ok("SendAccountRecoveryEmail", recovery, {}, "127.0.0.3");
    EXPECT_EQ(Code("SendAccountRecoveryEmail", recovery, {}, "127.0.0.4"), 429);
    EXPECT_EQ(Code("SendAccountRecoveryEmail", recovery, {}, "127.0.0.10"), 429) << "the owner's own ask too";

    // Yet every code went to his inbox alone, and the last of them is still good.
    std::string code;
    for (const auto& entry : std::filesystem::directory_iterator(settings.Mail.Outbox))
    {
        std::ifstream stream(entry.path());
        const std::string mail((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        if (const std::size_t at = mail.find("game within the hour:\r\n\r\n"); at != std::string::npos)
        {
            EXPECT_NE(mail.find("To: olga@example.org\r\n"), std::string::npos);
            code = mail.substr(at + 25, 43);
        }
    }
    ASSERT_FALSE(code.empty());
    Ok("ResetPassword", Json{{"Token", code}, {"Password", "olga-new-password"}}.dump(), {}, "127.0.0.10");
    Ok("LoginWithEmail", Email("olga@example.org", "olga-new-password"), {}, "127.0.0.10");
    EXPECT_EQ(Code("LoginWithEmail", Email("olga@example.org", "olga-new-password"), {}, "127.0.0.4"), 429)
        << "the stranger still waits";
}

TEST_P(BackendTest, NoCredentialReachesTheLog)
{
    std::vector<std::string> lines;
    std::mutex mutex;
    const ServerLog::Capture capture([&](ServerLog::Level, std::string_view line) {
        std::lock_guard lock(mutex);
        lines.emplace_back(line);
    });
    const Player player = NewPlayer();
    Ok("AddUsernamePassword", R"({"Username":"vlad","Email":"vlad@example.org","Password":"secret-words"})",
       player.Token);
    Code("LoginWithEmail", Email("vlad@example.org", "wrong-words"));
    Code("LoginWithDevice", DeviceBody(player.DeviceId, std::string(64, 'q')));
    Code("LoginWithDevice", R"({"DeviceId":"ANDROID_X","DeviceSecret":"short-secret"})");
    Ok("SendAccountRecoveryEmail", R"({"Email":"vlad@example.org"})", {});
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
        for (const std::string& secret :
             {player.Secret, player.Token, std::string("secret-words"), std::string("wrong-words"),
              std::string("vlad@example.org"), std::string(64, 'q'), std::string("short-secret")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}
}
