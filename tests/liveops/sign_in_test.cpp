#include "app/social/platform_service.h"
#include "app/storage/storage.h"
#include "liveops/backend/backend_account_service.h"
#include "liveops/backend/backend_client.h"
#include "liveops/backend/backend_player_data_service.h"
#include "liveops/client/live_ops_credentials.h"
#include "liveops/client/live_ops_debug.h"
#include "liveops/client/live_ops_sso.h"
#include "liveops/expect_answer.h"
#include "liveops/http_responder.h"
#include "online/lobby/server_address_controller.h"
#include "protocol/backend/backend_messages.h"
#include "runtime/files.h"
#include "support/app/test_application.h"
#include "support/log_capture.h"
#include "support/screen/screen.h"
#include "support/server_process.h"
#include "support/test_folders.h"

#include <sys/stat.h>

namespace Crovask::Tests
{
namespace
{
using namespace LiveOps;
using namespace LiveOps::Backend;
using namespace std::chrono_literals;
namespace Wire = Protocol::Backend;

/// A server that knows one device, and makes an account for any other.
HttpResponder::Reply Answer(const HttpResponder::Request& request)
{
    if (request.Call == "LoginWithDevice")
        return {200, Wire::WriteBody(Wire::LoginAnswer{
                         .PlayerId = "00000000000000A1", .SessionTicket = "ticket", .Expiration = 4'102'444'800'000})};
    if (request.Call == "GetPlayerProfile")
        return {200,
                Wire::WriteBody(Wire::GetPlayerProfileAnswer{
                    .Profile = {.PlayerId = "00000000000000A1", .DisplayName = "Mina", .AvatarUrl = "a/owl.png"}})};
    return {200, R"({"FunctionName": "trackTitleUsage"})"};
}

/// One start of the game, on the data folder of the test.
struct Launch
{
    explicit Launch(const std::string& serverAddress)
    {
        AddAppServices(screen.Services());
        screen.Services().Make<App::NullPlatformService, App::IPlatformService>();
        // The game's own patience: a real server hashes passwords, which a busy machine may keep waiting.
        auto& client = screen.Services().Make<BackendClient>(BackendClient::Config{.ServerAddress = serverAddress});
        screen.Services().Make<BackendAccountService, IAccountService>(client);
        screen.Services().Make<BackendPlayerDataService, IPlayerDataService>(client);
        signIn = &screen.Show<LiveOpsSSO>("LiveOpsSSO {}");
        logins = signIn->OnLogin.Subscribe([this](const LoggedInUser& user) { Users.push_back(user); });
        failures = signIn->OnFailedToLogin.Subscribe([this](int code) { FailureCodes.push_back(code); });
    }

    void RunUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!condition())
        {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            screen.Step();
            QThread::usleep(200);
        }
    }

    IAccountService& Accounts() const { return screen.Services().Get<IAccountService>(); }
    IPlayerDataService& PlayerData() const { return screen.Services().Get<IPlayerDataService>(); }

    /// Waits for the operation's success and gives its result; fails the test on its failure.
    template <class T>
    T Expect(Task<LiveOps::Backend::Answer<T>> reply)
    {
        return ExpectAnswer(std::move(reply), [this](const std::function<bool()>& done) { RunUntil(done); });
    }

    Screen screen;
    LiveOpsSSO* signIn = nullptr;
    std::vector<LoggedInUser> Users;
    std::vector<int> FailureCodes;
    Subscription logins;
    Subscription failures;
};

Wire::LoginWithDeviceRequest Sent(const HttpResponder::Request& request)
{
    return Wire::ReadBody<Wire::LoginWithDeviceRequest>(request.Body);
}

std::filesystem::path StorageFile(const std::string& name)
{
    return App::Application::Current().PersistentDataPath / (name + ".bin");
}

TEST(SignIn, ASecondStartOnTheSameDataFolderIsTheSameDeviceWithASecretOnlyItsOwnerReads)
{
    LogCapture log(Log::Level::Info);
    HttpResponder server(Answer);
    std::vector<Wire::LoginWithDeviceRequest> devices;
    {
        const TestApplication application;
        for (int start = 0; start < 2; ++start)
        {
            Launch game(server.Address());
            game.RunUntil([&] { return !game.Users.empty() && !server.To("ExecuteFunction").empty(); });
            EXPECT_EQ(game.Users.back().LiveOpsID, "00000000000000A1");
            EXPECT_EQ(game.Users.back().DisplayName, "Mina") << "the profile was read";
            EXPECT_EQ(game.Users.back().AvatarURLSuffix, "owl.png");
            EXPECT_TRUE(game.signIn->IsLoggedIn());
            devices.push_back(Sent(server.To("LoginWithDevice").back()));
        }
        App::LocalStorage storage(App::Application::Current().PersistentDataPath);
        EXPECT_EQ(devices[0].DeviceId, LiveOpsUtils::GetNameAnonymized(*LiveOpsGUID::Stored(storage)));

        struct stat file{};
        ASSERT_EQ(::stat(StorageFile(DeviceSecret::FILENAME).c_str(), &file), 0);
        EXPECT_EQ(file.st_mode & 0777, 0600);
    }
    {
        const TestApplication another;
        Launch game(server.Address());
        game.RunUntil([&] { return !game.Users.empty(); });
        devices.push_back(Sent(server.To("LoginWithDevice").back()));
    }

    EXPECT_EQ(devices[1].DeviceId, devices[0].DeviceId);
    EXPECT_EQ(devices[1].DeviceSecret, devices[0].DeviceSecret);
    EXPECT_THAT(devices[0].DeviceSecret, testing::MatchesRegex("[0-9a-f]{64}"));
    EXPECT_THAT(devices[0].DeviceId, testing::StartsWith("ANDROID_"));
    EXPECT_NE(devices[2].DeviceId, devices[0].DeviceId);
    EXPECT_NE(devices[2].DeviceSecret, devices[0].DeviceSecret);

    const auto usage = Wire::ReadBody<Wire::ExecuteFunctionRequest>(server.To("ExecuteFunction").at(0).Body);
    EXPECT_EQ(usage.FunctionParameter.inputValue, "ANDROID_CROVASK");
    for (const Wire::LoginWithDeviceRequest& device : devices)
    {
        EXPECT_FALSE(log.Contains(device.DeviceSecret));
        EXPECT_FALSE(log.Contains(device.DeviceId));
    }
    EXPECT_FALSE(log.Contains("ticket"));
}

TEST(SignIn, StoredDataThatCannotBeReadIsKeptAsideAndTheGameSignsInAfresh)
{
    LogCapture log;
    HttpResponder server(Answer);
    const TestApplication application;
    for (const char* name : {LiveOpsGUID::FILENAME, DeviceSecret::FILENAME, Credentials::CUSTOM_ID_FILENAME})
        WriteFileSafely(StorageFile(name), "\x01"
                                           "damaged");

    Launch game(server.Address());
    game.RunUntil([&] { return !game.Users.empty(); });
    const auto sent = Sent(server.To("LoginWithDevice").at(0));
    EXPECT_THAT(sent.DeviceSecret, testing::MatchesRegex("[0-9a-f]{64}"));
    App::LocalStorage storage(App::Application::Current().PersistentDataPath);
    EXPECT_EQ(sent.DeviceId, LiveOpsUtils::GetNameAnonymized(*LiveOpsGUID::Stored(storage)))
        << "a device id of its own, not the stored custom id";
    for (const std::string name : {LiveOpsGUID::FILENAME, DeviceSecret::FILENAME, Credentials::CUSTOM_ID_FILENAME})
        EXPECT_EQ(ReadFile(StorageFile(name + ".unreadable")), "\x01"
                                                               "damaged")
            << name;
}

TEST(SignIn, WithoutAServerThePlayerStaysSignedOutAndTheLogSaysSoOnce)
{
    // No server is the ordinary case of a game played offline: no warning, and one line for whoever reads more.
    LogCapture log;
    LogCapture more(Log::Level::Info);
    const TestApplication application;
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const std::string absent = "ws://127.0.0.1:" + std::to_string(closed.serverPort());
    closed.close();
    {
        Launch game(absent);
        game.RunUntil([&] { return !game.FailureCodes.empty(); });
        EXPECT_THAT(game.FailureCodes, testing::ElementsAre(2));
        EXPECT_FALSE(game.signIn->IsLoggedIn());
        EXPECT_TRUE(game.Users.empty());
        game.screen.Advance(1);
    }
    EXPECT_THAT(log.Lines, testing::IsEmpty());
    EXPECT_EQ(std::ranges::count_if(more.Lines,
                                    [](const std::string& line) { return line.find("offline") != std::string::npos; }),
              1);
    EXPECT_TRUE(log.Errors.empty());
}

TEST(SignIn, AServerThatAnswersGarbageLeavesThePlayerSignedOutWithOneLine)
{
    LogCapture log;
    const TestApplication application;
    HttpResponder server(
        [](const HttpResponder::Request&) { return HttpResponder::Reply{200, "<html>Welcome</html>"}; });
    Launch game(server.Address());
    game.RunUntil([&] { return !log.Lines.empty(); });
    game.screen.Advance(1);
    EXPECT_FALSE(game.signIn->IsLoggedIn());
    EXPECT_TRUE(game.Users.empty());
    EXPECT_TRUE(game.FailureCodes.empty()) << "only a lost connection or a deletion is told to the screens";
    EXPECT_THAT(log.Lines, testing::ElementsAre(testing::HasSubstr("give answers that cannot be read")));
    EXPECT_TRUE(log.Errors.empty());
}

TEST(SignIn, DroppingTheAccountSignsInAfreshAsANewDeviceWithTheSameSecret)
{
    LogCapture log;
    HttpResponder server(Answer);
    const TestApplication application;
    Launch game(server.Address());
    game.RunUntil([&] { return !game.Users.empty(); });
    game.signIn->ClearSavedGUID();
    game.RunUntil([&] { return game.Users.size() == 2; });

    const auto before = Sent(server.To("LoginWithDevice").at(0));
    const auto after = Sent(server.To("LoginWithDevice").at(1));
    EXPECT_NE(after.DeviceId, before.DeviceId);
    EXPECT_EQ(after.DeviceSecret, before.DeviceSecret);
    EXPECT_EQ(game.Users.back().LiveOpsID, "00000000000000A1");
    EXPECT_EQ(game.Users.back().DisplayName, "") << "announced at once, before any profile is read";
}

TEST(SignIn, StatisticsWrittenByOneInstallAreReadByAnotherSignedInToTheSameAccount)
{
    const TempFolder serverData;
    ServerProcess server(serverData.Path());
    const TestApplication first;
    std::string account;
    {
        Launch game(server.Address());
        game.RunUntil([&] { return !game.Users.empty(); });
        account = game.Users.back().LiveOpsID;
        game.Expect(game.PlayerData().UpdateStats({{"wins", 7}, {"games", 9}}));
        game.Expect(game.Accounts().Register("Mina", "mina@example.org", "a long passphrase"));
    }

    const TestApplication second;
    App::LocalStorage storage(App::Application::Current().PersistentDataPath);
    std::string firstDevice;
    {
        Launch game(server.Address());
        game.RunUntil([&] { return !game.Users.empty(); });
        EXPECT_NE(game.Users.back().LiveOpsID, account) << "a device of its own, until it signs in by e-mail";
        game.Expect(game.Accounts().Login("mina@example.org", "a long passphrase"));
        // As the login form finishes: with the device id that the account's profile names, the first install's.
        const PlayerProfile profile = game.Expect(game.Accounts().GetProfile());
        firstDevice = profile.CustomId;
        game.signIn->FinishLogin("Mina", std::nullopt, profile.CustomId, profile.PlayerId);
        game.RunUntil([&] { return Credentials(storage).CustomID().has_value(); });
    }
    const std::string ownDevice = LiveOpsUtils::GetNameAnonymized(*LiveOpsGUID::Stored(storage));
    EXPECT_NE(firstDevice, ownDevice);
    EXPECT_EQ(Credentials(storage).CustomID(), ownDevice) << "an id that this install's secret signs in with";
    {
        Launch game(server.Address());
        game.RunUntil([&] { return !game.Users.empty(); });
        EXPECT_EQ(game.Users.back().LiveOpsID, account);
    }
    {
        // A custom id of another device, as saved before: refused, dropped, and this device's own id signs in.
        LogCapture log;
        Credentials(storage).SaveNewCustomID(firstDevice);
        Launch game(server.Address());
        game.RunUntil([&] { return !game.Users.empty(); });
        EXPECT_EQ(game.Users.back().LiveOpsID, account);
        EXPECT_FALSE(Credentials(storage).CustomID());
        EXPECT_TRUE(log.Errors.empty());
        const std::map<std::string, std::int32_t> stats =
            game.Expect(game.PlayerData().GetStats({"wins", "games", "losses"}));
        EXPECT_EQ(stats, (std::map<std::string, std::int32_t>{{"games", 9}, {"wins", 7}}));
    }
}

TEST(SignIn, ANewServerAddressSignsInThereAtOnceAsTheSameDevice)
{
    const TempFolder firstData;
    const TempFolder secondData;
    ServerProcess first(firstData.Path());
    ServerProcess second(secondData.Path());
    const TestApplication application;
    Launch game(first.Address());
    auto& setting = game.screen.Show<Online::ServerAddressController>("ServerAddressController {}");
    setting.Commit(QString::fromStdString(first.Address()));
    game.RunUntil([&] { return !game.Users.empty(); });
    const std::string firstAccount = game.Users.back().LiveOpsID;

    // Its answers come from the new server: a device that it has never met is a new account there.
    setting.Commit(QString::fromStdString(second.Address()));
    EXPECT_FALSE(game.signIn->IsLoggedIn()) << "the last server's session is not carried to another";
    game.RunUntil([&] { return game.Users.size() == 2; });
    EXPECT_TRUE(game.signIn->IsLoggedIn());
    const std::string secondAccount = game.Users.back().LiveOpsID;
    EXPECT_NE(secondAccount, firstAccount);
    game.Expect(game.PlayerData().UpdateStats({{"wins", 3}}));

    // The first server knows the device again, which it would refuse with any other secret.
    setting.Commit(QString::fromStdString(first.Address()));
    game.RunUntil([&] { return game.Users.size() == 3; });
    EXPECT_EQ(game.Users.back().LiveOpsID, firstAccount);
    const std::map<std::string, std::int32_t> stats = game.Expect(game.PlayerData().GetStats({"wins"}));
    EXPECT_TRUE(stats.empty()) << "what was stored went to the second server";

    setting.Commit(QString::fromStdString(first.Address() + "/"));
    game.screen.Advance(1);
    EXPECT_EQ(game.Users.size(), 3u) << "the same server is not signed in to again";
}

TEST(LiveOpsUtils, TheDeviceNameIsTheGamesOwnHashOfTheId)
{
    EXPECT_EQ(LiveOpsUtils::GetNameAnonymized("abc"), "ANDROID_MEZS2F");
    EXPECT_EQ(LiveOpsUtils::zvHashString64(""), 5381u);
    EXPECT_EQ(LiveOpsUtils::zvHashString64("é"), 5381u * 33 + 0xe9) << "over UTF-16 code units";
}
}
}
