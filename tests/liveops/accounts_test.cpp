#include "app/social/game_invite_service.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "front_end/screens/results/cvk_game_results_service.h"
#include "front_end/screens/shell/menu_dialog.h"
#include "front_end/statistics/cvk_statistics_service.h"
#include "game_screen/notifications/notification_service.h"
#include "liveops/avatars/profile_picture_downloader.h"
#include "liveops/backend/backend_account_service.h"
#include "liveops/backend/backend_client.h"
#include "liveops/backend/backend_player_data_service.h"
#include "liveops/backend/backend_social_service.h"
#include "liveops/backend/backend_title_services.h"
#include "liveops/backend/live_ops_friends.h"
#include "liveops/challenges/live_ops_challenges.h"
#include "liveops/client/live_ops_sso.h"
#include "liveops/expect_answer.h"
#include "liveops/news/live_ops_news_modal.h"
#include "liveops/ranks/live_ops_ranks.h"
#include "liveops/screens/profile_dialog.h"
#include "liveops/screens/profile_friends.h"
#include "liveops/screens/profile_leaderboard.h"
#include "liveops/screens/profile_login_form.h"
#include "liveops/stats_sync/statistics_sync_service.h"
#include "support/log_capture.h"
#include "support/screen_game.h"
#include "support/server_process.h"
#include "support/store/made_up_players.h"
#include "support/test_folders.h"
#include "ui_toolkit/audio/audio_service.h"

#include <QDateTime>
#include <QThread>

#include <random>

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace FrontEnd;
using namespace LiveOps;
using namespace LiveOps::Backend;
using namespace std::chrono_literals;

/// Keeps the answer, which may come after the one who asked has stopped waiting.
template <class T>
Task<> TakeAnswer(Task<Answer<T>> reply, std::shared_ptr<T> into)
{
    if (const Answer<T> answer = co_await reply)
        *into = *answer;
}

/// One install of the game, with a data folder of its own, that meets the server.
class Install
{
public:
    /// Signed in, past the news and on the profile; or, with `onTitle`, just started on the title.
    explicit Install(const ServerProcess& server, bool shots = false, bool onTitle = false)
    {
        services.Make<App::GameInviteService>();
        services.Make<App::NullPlatformService, App::IPlatformService>();
        services.Make<UI::NullAudioService, UI::IAudioService>(services.Get<App::CoroutineRunner>());
        services.Make<Gameplay::NotificationService>(services.Get<ILocalisationService>());
        services.Make<CvkGameResultsService>();
        services.Get<App::IPlayerPrefs>().SetBool("DisplayWelcomeDialog", false);
        statistics.SetUpForOfflinePlay({"Sister Ildreth"});
        auto& client = services.Make<BackendClient>(BackendClient::Config{.ServerAddress = server.Address()});
        services.Make<BackendAccountService, IAccountService>(client);
        auto& playerData = services.Make<BackendPlayerDataService, IPlayerDataService>(client);
        services.Make<BackendSocialService, ISocialService>(client);
        auto& gameOps = services.Make<BackendGameOpsService, IGameOpsService>(client);
        services.Make<BackendEconomyService, IEconomyService>(client);
        services.Make<StatisticsSyncService>(statistics, services.Get<App::IStorage>(), playerData, gameOps);
        screen.Load("MainMenuScene");
        if (onTitle)
            return;
        screen.AwaitServer([this] { return screen.Find<LiveOpsSSO>().IsLoggedIn(); });
        // A new install has read none of the server's news.
        screen.AwaitServer([this] { return screen.Find<LiveOpsNewsModal>().shown(); });
        screen.Advance(0.5);
        if (shots)
            Inspect("news");
        Press("closeNews");
        Press("profile");
    }

    void Press(const char* control)
    {
        screen.Click(control);
        screen.Advance(0.5);
    }

    void Fill(const char* field, const QString& text)
    {
        screen.Click(field);
        screen.Type(text);
    }

    void AwaitText(const QString& text)
    {
        screen.AwaitServer([&] { return screen.Shows(text); });
    }

    ProfileDialog& Profile() { return screen.Find<ProfileDialog>(); }

    /// At the smallest window that we support and at the widest, then back at the usual size.
    void Inspect(const QString& name) { screen.Inspect("profile_" + name); }

    /// Until the account's name for all of the publisher's games is stored, too.
    void AwaitNameEverywhere(const std::string& name)
    {
        // Answers may come after the wait has ended.
        const auto stored = std::make_shared<std::string>();
        screen.AwaitServer([&] {
            TakeAnswer(services.Get<IPlayerDataService>().GetUserCrossPlatformDisplayName(), stored).Forget();
            screen.Advance(0.2);
            return *stored == name;
        });
    }

    /// Until the account holds that total on the server, which the game's own figures may show sooner.
    void AwaitAccountTotal(const std::string& name, std::int32_t total)
    {
        const auto stored = std::make_shared<std::map<std::string, std::int32_t>>();
        screen.AwaitServer([&] {
            TakeAnswer(services.Get<IPlayerDataService>().GetStats({name}), stored).Forget();
            screen.Advance(0.2);
            return stored->contains(name) && stored->at(name) == total;
        });
    }

    Screen screen;
    const GameContent& content = AddGameServices(screen);
    Engine::Services& services = screen.Services();
    CvkStatisticsService& statistics = services.Make<CvkStatisticsService>(
        StatisticsMappings::Load(AssetFolder()), services.Get<ILocalisationService>(), services.Get<App::IStorage>());
};

TEST(Accounts, APlayerRegistersOnOneInstallAndFindsHisAccountAndTotalsOnAnother)
{
    TempFolder serverData;
    ServerProcess server(serverData.Path());
    // What the account layer writes to the log names neither the address nor the device's id.
    const LogCapture log(Log::Level::Info);
    std::string customId;
    {
        Install first(server, true);
        first.statistics.UpdateGameSessionStatistic("TotalMoves", 6, SessionStatistics::Current);
        first.statistics.UpdateGameSessionStatistic("TotalWins", 1, SessionStatistics::Current);
        first.statistics.SaveStats();

        first.Press("friendsSection");
        first.Press("acceptUpsell");
        EXPECT_TRUE(first.screen.Shows("Create an Account"));
        first.Fill("registerEmail", "ilse@example.test");
        first.Fill("registerPassword", "lantern-and-ink");
        first.Fill("registerConfirm", "lantern-and-ink");
        first.Fill("registerName", "Quiet Warden");
        first.Inspect("register");
        first.Press("submitForm");
        first.screen.AwaitServer([&] { return first.Profile().HasAccount(); });
        EXPECT_EQ(first.Profile().headerName(), "Quiet Warden");
        first.AwaitNameEverywhere("Quiet Warden");
        first.Press("challengesSection");
        first.AwaitText("First Blood");
        first.Inspect("challenges");
        first.Press("switchChallenges");
        first.AwaitText("Dust on the Boots");
        EXPECT_TRUE(first.screen.Shows("hours left"));

        // The won game has earned the first rank, which is granted once and may be chosen.
        auto& ranks = first.screen.Find<LiveOpsRanks>();
        first.screen.AwaitServer([&] { return ranks.UserOwnsRank("rank_novice"); });
        first.Press("accountSection");
        first.Press("switchStatistics");
        first.Press("changeRank");
        const auto mayConfirmRank = [&] {
            return first.screen.Find<QQuickItem>("confirmRank").property("interactable").toBool();
        };
        EXPECT_FALSE(mayConfirmRank()) << "nothing is chosen yet";
        first.Inspect("ranks");
        first.Press("Novice Hunter");
        EXPECT_TRUE(mayConfirmRank());
        first.Press("confirmRank");
        first.screen.AwaitServer([&] { return ranks.selectedRank() == "Novice Hunter"; });

        // The pictures come only from beneath the title's own address, and one becomes his.
        auto& avatars = first.screen.Find<LiveOpsProfilePictureDownloader>();
        first.screen.AwaitServer([&] { return avatars.avatars().size() == 6; });
        first.Press("changePicture");
        first.Inspect("pictures");
        first.Press("avatar1");
        first.Press("confirmPicture");
        const QVariantMap chosen = avatars.avatars()[1].toMap();
        EXPECT_EQ(avatars.playerPicture(), chosen["picture"].toString());
        // Another player's picture arriving later leaves his choice in place, and the picker opens on it.
        QString other = chosen["address"].toString();
        other = other.left(other.lastIndexOf('/') + 1) + "compass_rose.png";
        avatars.RequestPicture(other.toStdString());
        first.screen.AwaitServer([&] { return avatars.pictures().contains(other); });
        EXPECT_EQ(avatars.playerPicture(), chosen["picture"].toString());
        first.Press("changePicture");
        EXPECT_FALSE(first.screen.Find<QQuickItem>("confirmPicture").property("interactable").toBool())
            << "the picture in use is not one to confirm again";
        first.Press("avatar2");
        first.Press("confirmPicture");
        EXPECT_EQ(avatars.playerPicture(), avatars.avatars()[2].toMap()["picture"].toString());
        first.Press("changeRank");
        EXPECT_TRUE(mayConfirmRank()) << "the overlay opens on the rank he chose last, whatever picture he took since";
        first.Profile().ToggleRankModal();
        first.screen.Advance(0.5);
        first.Inspect("account");

        // The game played before the sign-in reaches the account.
        first.screen.AwaitServer([&] { return first.statistics.GetGeneralStatisticForKey("TotalMoves") == 6; });
        // The request to delete the account names the one signed in at the time.
        auto& signIn = first.screen.Find<LiveOpsSSO>();
        const std::string registered = signIn.User().LiveOpsID;
        EXPECT_THAT(first.Profile().DeleteAccountEmail().toString().toStdString(), testing::HasSubstr(registered));
        customId = first.services.Get<App::IStorage>().LoadString("liveops_custom_id").value_or("");
    }
    {
        Install second(server);
        second.Press("friendsSection");
        second.Press("acceptUpsell");
        second.Press("switchForms");
        second.Fill("loginEmail", "ilse@example.test");
        second.Press("forgotPassword");
        second.AwaitText("A message to reset your password is on its way.");
        EXPECT_FALSE(std::filesystem::is_empty(serverData.Path() / "outbox"))
            << "the mail waits in the server's outbox";
        second.Fill("loginPassword", "lantern-and-ink");
        second.Inspect("login");
        second.Press("submitForm");
        second.screen.AwaitServer([&] { return second.Profile().HasAccount(); });
        EXPECT_EQ(second.Profile().headerName(), "Quiet Warden");
        second.AwaitText("Novice Hunter");
        auto& avatars = second.screen.Find<LiveOpsProfilePictureDownloader>();
        second.screen.AwaitServer([&] { return !avatars.playerPicture().isEmpty(); });
        second.screen.AwaitServer([&] { return second.statistics.GetGeneralStatisticForKey("TotalMoves") == 6; });
    }
}

/// Players whom nobody plays, by the thousand: most with a few wins, where ties abound, a dozen with more than 51 and
/// three with exactly 51.
std::vector<MadeUpPlayer> MadeUpHunters(int count)
{
    std::mt19937 random(1889);
    std::vector<MadeUpPlayer> players;
    for (int i = 0; i < count; ++i)
    {
        std::int64_t wins = random() % 50;
        if (i % 250 == 0)
            wins = 52 + random() % 40;
        else if (i % 1000 == 7)
            wins = 51;
        players.push_back({fmt::format("{:016X}", 0xA0000000'00000000 + i), fmt::format("Hunter {:02}", i), wins,
                           static_cast<std::int64_t>(random() % 100000) * 1000});
    }
    return players;
}

TEST(Accounts, TheLeaderboardPlacesThePlayerAmongThousandsAndStepsThroughTheStatistics)
{
    TempFolder serverData;
    ServerProcess server(serverData.Path());
    std::vector<MadeUpPlayer> everyone = MadeUpHunters(3000);
    AddMadeUpPlayers(serverData.Path(), "TotalWins", everyone);

    Install install(server);
    install.statistics.UpdateGameSessionStatistic("TotalWins", 51, SessionStatistics::Current);
    install.statistics.SaveStats();
    install.Press("friendsSection");
    install.Press("acceptUpsell");
    install.Fill("registerEmail", "odile@example.test");
    install.Fill("registerPassword", "brass-and-bone");
    install.Fill("registerConfirm", "brass-and-bone");
    // A name that another has is refused with the server's reason, and another is chosen.
    install.Fill("registerName", "hunter 05");
    auto& form = install.screen.Find<ProfileDialogLoginForm>();
    {
        const LogCapture refused;
        install.Press("submitForm");
        install.screen.AwaitServer([&] { return !form.registerErrors().isEmpty(); });
    }
    EXPECT_TRUE(form.registerErrors().contains("taken")) << form.registerErrors().toStdString();
    EXPECT_FALSE(install.Profile().HasAccount());
    install.screen.Click("registerName");
    for (int letter = 0; letter < 9; ++letter)
        install.screen.Press(Qt::Key_Backspace);
    install.screen.Type("Odile");
    install.Press("submitForm");
    install.screen.AwaitServer([&] { return install.Profile().HasAccount(); });
    install.screen.AwaitServer([&] { return install.Profile().section() != "login"; });
    EXPECT_EQ(install.Profile().section(), "friends")
        << "the form that made her account gives way to what she came for";
    // Her wins were counted here before she registered, and reach the account with a write of the totals that the
    // game's own figures do not wait for.
    install.AwaitAccountTotal("TotalWins", 51);

    // Her 51 wins came last of all, so she follows everyone with as many.
    everyone.push_back({"", "Odile", 51, std::numeric_limits<std::int64_t>::max()});
    std::ranges::sort(everyone, [](const MadeUpPlayer& a, const MadeUpPlayer& b) {
        return std::tie(b.Value, a.Updated, a.PlayerId) < std::tie(a.Value, b.Updated, b.PlayerId);
    });
    const auto her = std::ranges::find(everyone, "Odile", &MadeUpPlayer::DisplayName);
    ASSERT_LT(her - everyone.begin(), ProfileLeaderboard::MaxResults) << "the test places her on the first page";

    install.Press("leaderboardSection");
    const auto& board = install.screen.Find<ProfileLeaderboard>();
    install.screen.AwaitServer([&] { return !board.loading() && !board.rows().isEmpty(); });
    ASSERT_EQ(board.rows().size(), ProfileLeaderboard::MaxResults);
    for (int index = 0; index < ProfileLeaderboard::MaxResults; ++index)
    {
        const QVariantMap row = board.rows()[index].toMap();
        EXPECT_EQ(row["name"].toString().toStdString(), everyone[index].DisplayName) << index;
        EXPECT_EQ(row["score"].toInt(), everyone[index].Value) << index;
        EXPECT_EQ(row["position"].toInt(), index + 1);
        EXPECT_EQ(row["self"].toBool(), everyone[index].DisplayName == "Odile") << index;
    }
    EXPECT_EQ(her - everyone.begin(), 15) << "below a dozen who won more and three who won as many sooner";
    install.Inspect("leaderboard");

    // The statistic before: only she has played a game that counts it, and a count of nought is still a place.
    install.Press("previousStat");
    install.screen.AwaitServer([&] { return !board.loading(); });
    EXPECT_EQ(board.statTitle(), "Ranked by: Moves made");
    EXPECT_EQ(board.rows().size(), 1);
    install.Fill("statSearch", "zeppelin");
    install.Press("searchStat");
    EXPECT_TRUE(install.screen.Shows("No statistic has that name."));
}

/// Another player, on a machine of his own, who answers through the server alone.
class Stranger
{
public:
    Stranger(Screen& screen, const ServerProcess& server, const std::string& name,
             const std::string& device = "ANDROID_STRANGER")
        : screen(screen), client({.ServerAddress = server.Address()}), player(client), data(client), social(client)
    {
        Expect(player.LoginAnonymously(device, "secret-of-the-stranger-padded-to-length"));
        Expect(player.UpdateDisplayName(name));
        // Seen within the heartbeat.
        Expect(data.UpdateStats({{"timestamp", static_cast<std::int32_t>(QDateTime::currentSecsSinceEpoch())}}));
    }

    std::vector<FriendProfile> Friends() { return Expect(social.GetFriends()); }

    void TakePicture(const std::string& address) { Expect(player.SetProfilePicture(address)); }

    /// The server's id of the player with that name.
    std::string IdOf(const std::string& name) { return Expect(social.SearchPlayers(name)).PlayerId; }

    BackendAccountService& Player() { return player; }
    BackendSocialService& Social() { return social; }

    template <class Change>
    void Do(Change change, const std::string& friendId)
    {
        Expect((social.*change)(friendId));
    }

private:
    template <class T>
    T Expect(Task<Answer<T>> reply)
    {
        return ExpectAnswer(std::move(reply), [this](const std::function<bool()>& done) { screen.AwaitServer(done); });
    }

    Screen& screen;
    BackendClient client;
    BackendAccountService player;
    BackendPlayerDataService data;
    BackendSocialService social;
};

TEST(Accounts, TwoPlayersBefriendEachOtherAndEitherEndsItAndAGoneRelationSaysSo)
{
    TempFolder serverData;
    ServerProcess server(serverData.Path());
    Install install(server);
    install.Press("friendsSection");
    install.Press("acceptUpsell");
    install.Fill("registerEmail", "ines@example.test");
    install.Fill("registerPassword", "salt-and-iron");
    install.Fill("registerConfirm", "salt-and-iron");
    install.Fill("registerName", "Ines");
    install.Press("submitForm");
    install.screen.AwaitServer([&] { return install.Profile().HasAccount(); });
    const std::string ines = install.screen.Find<LiveOpsSSO>().User().LiveOpsID;
    Stranger stranger(install.screen, server, "Piet");
    using Status = FriendProfile::FriendStatus;

    // With no friends yet, the section opens on the search.
    install.Press("friendsSection");
    install.screen.AwaitServer([&] { return install.screen.Shows("Find a Player"); });
    install.Fill("friendSearch", "Piet");
    install.Press("searchFriends");
    // The name typed in the field is on screen already: the wait is for the server's answer.
    const auto& friends = install.screen.Find<ProfileDialogFriends>();
    install.screen.AwaitServer([&] { return !friends.searching() && !friends.searchResult().isEmpty(); });
    install.screen.Advance(0.2);
    install.Inspect("friends_search");
    install.Press("add_Piet");
    install.AwaitText("Request sent");
    ASSERT_EQ(stranger.Friends().at(0).Status, Status::Requester);

    // His picture lies beneath the title's address but is none that she may take: it is fetched for his row alone.
    auto& avatars = install.screen.Find<LiveOpsProfilePictureDownloader>();
    install.screen.AwaitServer([&] { return !avatars.avatars().isEmpty(); });
    QString picture = avatars.avatars()[0].toMap()["address"].toString();
    picture = picture.left(picture.lastIndexOf('/') + 1) + "compass_rose.png";
    stranger.TakePicture(picture.toStdString());
    stranger.Do(&BackendSocialService::AcceptFriendRequest, ines);
    install.Press("accountSection");
    install.Press("friendsSection");
    install.AwaitText("Online");
    EXPECT_EQ(friends.rows().at(0).toMap()["avatar"].toString(), picture);
    install.screen.AwaitServer([&] { return avatars.pictures().contains(picture); });
    EXPECT_FALSE(std::ranges::any_of(avatars.avatars(), [&](const QVariant& offered) {
        return offered.toMap()["address"].toString() == picture;
    })) << "not offered to her";
    install.Inspect("friends");

    // He ends it first; her press then finds nothing to end, and says so.
    stranger.Do(&BackendSocialService::RemoveFriend, ines);
    install.Press("remove_Piet");
    install.AwaitText("gone already");
    install.Press("gone_Piet");
    EXPECT_TRUE(friends.rows().isEmpty());

    stranger.Do(&BackendSocialService::SendFriendRequest, ines);
    install.Press("accountSection");
    install.Press("friendsSection");
    install.AwaitText("Piet asks to be your friend");
    install.Press("decline_Piet");
    install.screen.AwaitServer([&] { return friends.rows().isEmpty(); });
    EXPECT_EQ(stranger.Friends().at(0).Status, Status::Decliner);
}

TEST(Accounts, NewsLeavesWithTheTitleScreenAndComesBackWithIt)
{
    TempFolder serverData;
    ServerProcess server(serverData.Path());
    Install install(server, false, true);
    Screen& screen = install.screen;
    auto& news = screen.Find<LiveOpsNewsModal>();
    screen.AwaitServer([&] { return news.shown(); });
    // A friend's invitation takes the title on by itself, news or none: the news does not go with it to stand over
    // the lobby and the room that he is setting up.
    auto& invites = install.services.Get<App::GameInviteService>();
    invites.AddInvite("123456");
    screen.Advance(0.5);
    ASSERT_TRUE(screen.Shows("Online Game"));
    EXPECT_FALSE(news.shown());
    // Here the online screens would claim it and go on; he turns back instead.
    invites.ClaimInvite();

    screen.Find<Dialog>("gameMode").OnBackPressed();
    screen.Advance(0.5);
    EXPECT_TRUE(news.shown()) << "unread, it is back with the title";
    install.Press("closeNews");
    EXPECT_FALSE(news.shown());
}

TEST(Accounts, TheInvitationPanelListsTheFriendsWhoseFriendshipBothConfirmed)
{
    TempFolder serverData;
    ServerProcess server(serverData.Path());
    Screen screen;
    AddGameServices(screen);
    Stranger ines(screen, server, "Ines", "ANDROID_INES");
    Stranger piet(screen, server, "Piet", "ANDROID_PIET");
    Stranger bram(screen, server, "Bram", "ANDROID_BRAM");
    const std::string inesId = piet.IdOf("Ines");
    const std::string pietId = ines.IdOf("Piet");
    piet.Do(&BackendSocialService::SendFriendRequest, inesId);
    ines.Do(&BackendSocialService::AcceptFriendRequest, pietId);
    // Bram asks too, and is not answered: no friend of hers yet.
    bram.Do(&BackendSocialService::SendFriendRequest, inesId);

    LiveOpsFriendsService friends(ines.Social());
    auto listing = friends.GetFriends();
    screen.AwaitServer([&] { return listing.IsDone(); });
    ASSERT_TRUE(listing.Result());
    ASSERT_EQ(friends.Friends.size(), 1U);
    EXPECT_EQ(friends.Friends[0].Name, "Piet");
    EXPECT_TRUE(friends.Friends[0].Online);
    EXPECT_EQ(friends.PlayerIdOf(friends.Friends[0]), pietId);

    ines.Player().Logout();
    auto signedOut = friends.GetFriends();
    screen.AwaitServer([&] { return signedOut.IsDone(); });
    EXPECT_FALSE(signedOut.Result());
    EXPECT_EQ(friends.Friends.size(), 1U) << "the last list stays";
}
}
}
