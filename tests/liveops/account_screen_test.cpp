/*
 * Drives the account screens against a local HTTP responder with fixed replies, so that signing
 * in, being refused and logging out run through the backend client itself. The fixture registers
 * the services, loads the main menu, waits for the guest's sign-in and opens the profile. The
 * tests then press controls, wait for a condition while network and screen run on, and compare
 * what is shown with the requests that the responder received, the log and the stored files.
 */
#include "app/social/game_invite_service.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "app/storage/storage.h"
#include "front_end/screens/results/cvk_game_results_service.h"
#include "front_end/statistics/cvk_statistics_service.h"
#include "game_screen/notifications/notification_service.h"
#include "liveops/backend/backend_account_service.h"
#include "liveops/backend/backend_client.h"
#include "liveops/backend/backend_player_data_service.h"
#include "liveops/client/guest_name.h"
#include "liveops/client/live_ops_credentials.h"
#include "liveops/client/live_ops_sso.h"
#include "liveops/http_responder.h"
#include "liveops/screens/profile_dialog.h"
#include "liveops/screens/profile_login_form.h"
#include "protocol/backend/backend_messages.h"
#include "support/log_capture.h"
#include "support/screen_game.h"
#include "ui_toolkit/audio/audio_service.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace FrontEnd;
using namespace LiveOps::Backend;
using testing::IsEmpty;
namespace Wire = Protocol::Backend;

/// A server on which every device is a guest, and every e-mail sign-in is refused as a wrong password.
HttpResponder::Reply Answer(const HttpResponder::Request& request)
{
    // Each device gets the same player id, so only the device id and the guest's name can tell a
    // new guest from the old one.
    if (request.Call == "LoginWithDevice")
        return {200, Wire::WriteBody(Wire::LoginAnswer{
                         .PlayerId = "00000000000000A1", .SessionTicket = "ticket", .Expiration = 4'102'444'800'000})};
    if (request.Call == "GetPlayerProfile")
        return {200, Wire::WriteBody(Wire::GetPlayerProfileAnswer{.Profile = {.PlayerId = "00000000000000A1"}})};
    // Code and message are separate fields, which lets a test check that the screen shows the
    // message alone and the log shows both.
    if (request.Call == "LoginWithEmail")
        return {401, R"({"Code": 1003, "Message": "Invalid e-mail address or password"})"};
    // Any other call, Logout among them, succeeds with an empty object.
    return {200, "{}"};
}

/// The main menu, signed in to that server.
class AccountScreen : public testing::Test
{
protected:
    AccountScreen()
    {
        services.Make<App::GameInviteService>();
        services.Make<App::NullPlatformService, App::IPlatformService>();
        services.Make<UI::NullAudioService, UI::IAudioService>(services.Get<App::CoroutineRunner>());
        services.Make<Gameplay::NotificationService>(services.Get<ILocalisationService>());
        services.Make<CvkGameResultsService>();
        services
            .Make<CvkStatisticsService>(StatisticsMappings::Load(AssetFolder()), services.Get<ILocalisationService>(),
                                        services.Get<App::IStorage>())
            .SetUpForOfflinePlay({"Sister Ildreth"});
        auto& client = services.Make<BackendClient>(BackendClient::Config{.ServerAddress = server.Address()});
        services.Make<BackendAccountService, IAccountService>(client);
        services.Make<BackendPlayerDataService, IPlayerDataService>(client);
        services.Get<App::IPlayerPrefs>().SetBool("DisplayWelcomeDialog", false);

        screen.Load("MainMenuScene");
        // The sign-in object is looked up on the screen, so the scene must be loaded first.
        // Waiting here lets each test begin with a guest who is signed in.
        RunUntil([&] { return screen.Find<LiveOps::LiveOpsSSO>().IsLoggedIn(); });
        Press("profile");
    }

    void RunUntil(const std::function<bool()>& condition)
    {
        // If the wait fails, ASSERT_TRUE returns from this function only, and the calling test
        // goes on.
        ASSERT_TRUE(RunNetworkUntil([&] {
            screen.Step();
            return condition();
        }));
    }

    void Press(const char* control)
    {
        screen.Click(control);
        screen.Advance(0.5);
    }

    void Inspect(const QString& name) { screen.Inspect("account_" + name); }

    std::string Guest() const
    {
        // Worked out anew on each call, so a name taken before logging out can be set against the
        // one after.
        return LiveOps::GuestName(&services.Get<App::IPlayerPrefs>(), &services.Get<App::IPlatformService>(),
                                  &services.Get<App::IStorage>());
    }

    // These members are initialised in this order, before the constructor's body, which needs the
    // server's address and the services. The server is destroyed last, after the screen whose
    // client talks to it.
    HttpResponder server{Answer};
    Screen screen;
    const GameContent& content = AddGameServices(screen);
    Engine::Services& services = screen.Services();
};

TEST_F(AccountScreen, AGuestIsToldWhichGuestHeIsAndAWrongPasswordReadsAsTextAloneWithTheCallAndCodeInTheLog)
{
    const std::string guest = Guest();
    EXPECT_TRUE(screen.Shows(QString::fromStdString("Guest " + guest))) << "the name the others see in rooms";
    EXPECT_FALSE(screen.Shows("Not signed in"));
    EXPECT_TRUE(screen.Shows("Register to keep your name"));
    Inspect("guest");

    Press("guestRegister");
    auto& form = screen.Find<LiveOps::ProfileDialogLoginForm>();
    ASSERT_EQ(screen.Find<LiveOps::ProfileDialog>().section(), "login");
    // Capturing starts before the login, so that the line written on refusal is in it.
    const LogCapture log;
    form.ShowLoginForm();
    form.Login("mina@example.test", "wrong lantern");
    RunUntil([&] { return !form.loginErrors().isEmpty(); });
    screen.Advance(0.2);
    EXPECT_EQ(form.loginErrors(), "Invalid e-mail address or password") << "the server's words alone";
    for (const QString& unsaid : {"LoginWithEmail", "1003"})
        EXPECT_FALSE(screen.Shows(unsaid)) << unsaid.toStdString();
    EXPECT_TRUE(log.Contains("LoginWithEmail: Invalid e-mail address or password (1003)"));
    Inspect("wrong_password");
}

TEST_F(AccountScreen, LoggingOutAsksFirstThenEndsTheSessionForgetsTheCredentialsAndPlaysOnAsANewGuest)
{
    auto& signIn = screen.Find<LiveOps::LiveOpsSSO>();
    auto& storage = services.Get<App::IStorage>();
    const std::string firstGuest = Guest();
    // Finishes the login directly, since this server refuses every e-mail sign-in and the form
    // could not get there.
    signIn.FinishLogin("Mina", std::nullopt, signIn.User().LiveOpsID, "00000000000000B2");
    // The file must be seen to exist first, or the later check that it is gone would prove
    // nothing.
    RunUntil([&] { return storage.Exists(LiveOps::Credentials::CUSTOM_ID_FILENAME); });
    screen.Advance(0.5);
    EXPECT_TRUE(screen.Shows("Mina"));

    Press("logOut");
    EXPECT_TRUE(screen.Shows("This machine will then play as a new guest."));
    Inspect("log_out_question");
    Press("stayLoggedIn");
    EXPECT_TRUE(screen.Shows("Mina")) << "asked, not done";
    EXPECT_TRUE(server.To("Logout").empty());

    // The old session still counts as logged in when the button is pressed, so IsLoggedIn alone
    // could end the wait too early. A further device sign-in is required as well: with one so far,
    // the wait ends at the second.
    const size_t signIns = server.To("LoginWithDevice").size();
    Press("logOut");
    Press("confirmLogOut");
    RunUntil([&] { return server.To("LoginWithDevice").size() > signIns && signIn.IsLoggedIn(); });
    screen.Advance(0.5);
    EXPECT_EQ(server.To("Logout").size(), 1);
    EXPECT_FALSE(storage.Exists(LiveOps::Credentials::CUSTOM_ID_FILENAME));
    // The first request is the one from the fixture's start, the last the one that followed the
    // logout.
    const auto before = Wire::ReadBody<Wire::LoginWithDeviceRequest>(server.To("LoginWithDevice").front().Body);
    const auto after = Wire::ReadBody<Wire::LoginWithDeviceRequest>(server.To("LoginWithDevice").back().Body);
    EXPECT_NE(after.DeviceId, before.DeviceId) << "a new guest";
    EXPECT_FALSE(screen.Shows("Mina"));
    EXPECT_NE(Guest(), firstGuest);
    EXPECT_TRUE(screen.Shows(QString::fromStdString("Guest " + Guest())));
    Inspect("logged_out");
}
}
}
