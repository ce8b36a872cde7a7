#include "server/backend/backend_fixture.h"
#include "server/transport/server_log.h"

#include <fstream>
#include <mutex>
#include <set>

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

TEST_P(BackendTest, TooManyFailedSignInsAreRefusedPerAccountAndPerAddress)
{
    settings.FailuresPerAccount = 3;
    settings.FailuresPerAddress = 5;
    Restart();
    const Player player = NewPlayer();
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(Code("LoginWithDevice", DeviceBody(player.DeviceId, std::string(64, 'w'))), 1003);
    EXPECT_EQ(Code("LoginWithDevice", DeviceBody(player.DeviceId, player.Secret)), 429) << "even the right secret";

    // Two more failures on other accounts fill the address's allowance too.
    EXPECT_EQ(Code("LoginWithEmail", Email("a@example.org", "wrong-one")), 1003);
    EXPECT_EQ(Code("LoginWithEmail", Email("b@example.org", "wrong-two")), 1003);
    EXPECT_EQ(Code("LoginWithEmail", Email("c@example.org", "wrong-three")), 429);

    now += std::chrono::duration_cast<std::chrono::milliseconds>(settings.LimitWindow).count() + 1;
    Ok("LoginWithDevice", DeviceBody(player.DeviceId, player.Secret), {});
}

TEST_P(BackendTest, AnAccountWithAnEmailSignsInByItAndSaysSoInItsProfile)
{
    const Player player = NewPlayer();
    const Player other = NewPlayer();
    const std::string add = R"({"Username":"mina","Email":"Mina@Example.org","Password":"lantern-light"})";
    EXPECT_EQ(Code("AddUsernamePassword", R"({"Username":"mina","Email":"","Password":"x"})", player.Token), 1000);
    Ok("AddUsernamePassword", add, player.Token);
    EXPECT_EQ(Code("AddUsernamePassword", add, player.Token), 1011);
    EXPECT_EQ(Code("AddUsernamePassword", R"({"Username":"lucy","Email":"mina@example.org","Password":"abcdefg"})",
                   other.Token),
              1012);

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
        {"<b>Bold</b>", 200}, // only text: the game shows it as it stands
    };
    for (const auto& one : names)
        EXPECT_EQ(rename(second, one.Name).first, one.Status) << one.Name;

    // Names kept from before keys get theirs at start, the older one first.
    database->Write([&](Store::Session& session) {
        session.Run("UPDATE players SET display_name = 'Old Name', display_key = NULL WHERE id = ?", {first.Id});
    });
    Restart();
    EXPECT_EQ(rename(second, "OLD NAME").first, 409);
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
    Ok("SendAccountRecoveryEmail", R"({"Email":"nobody@example.org","TitleId":"CVK"})", {});
    EXPECT_FALSE(std::filesystem::exists(settings.Mail.Outbox)) << "no mail for an address without an account";
    Ok("SendAccountRecoveryEmail", R"({"Email":"lucy@example.org","TitleId":"CVK"})", {});

    std::vector<std::filesystem::path> mails;
    for (const auto& entry : std::filesystem::directory_iterator(settings.Mail.Outbox))
        mails.push_back(entry.path());
    ASSERT_EQ(mails.size(), 1U);
    EXPECT_EQ(std::filesystem::status(mails[0]).permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    std::ifstream stream(mails[0]);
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
