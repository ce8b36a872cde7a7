/*
 * Sends analytics events through the real services to a loopback server, or to a fake client, and
 * checks what arrives. The fixture supplies the services, a scheduler that the tests step by hand,
 * and helpers that decode a posted form. Events start either at the client itself or as game
 * events that the catalogue turns into analytics. Nothing is posted until the scheduler runs, so
 * each test has to drive it before it looks at the requests.
 */
#include "app/analytics/crovask_analytics.h"
#include "app/analytics/live_ops_events.h"
#include "app/analytics/rest_analytics.h"
#include "app/fake_platform.h"
#include "app/loopback_server.h"
#include "app/services/game_session_service.h"
#include "app/services/web_request_handler.h"
#include "engine/services.h"
#include "state/events/game_events.h"
#include "state/game_config.h"
#include "support/app/test_application.h"

#include <QCryptographicHash>
#include <QUrlQuery>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace Crovask::Tests
{
namespace
{
using namespace App;
using Json = nlohmann::ordered_json;

class Analytics : public testing::Test
{
protected:
    Analytics()
    {
        AddAppServices(services);
        // The session service takes its storage from the same container, so the app services have
        // to be added first.
        services.Make<GameSessionService>(GameSessionService::Config(), services.Get<IStorage>()).Initialize();
    }
    // Stops the coroutines while the server, the web handler and the services they refer to still
    // exist; the members are destroyed only after this body.
    ~Analytics() override { Runner().StopAll(); }

    CoroutineRunner& Runner() { return services.Get<CoroutineRunner>(); }

    IAnalytics& PostingThrough(WebRequestHandler& handler)
    {
        return services.Make<AmplitudeRESTAnalytics>(
            AmplitudeConfig{"1.2", "key"}, server.Address(), Runner(), services.Get<CvkLocalisationService>(),
            services.Get<GameSessionService>(), handler, services.Get<IPlayerPrefs>());
    }

    // Both have to be initialised, and the scheduler then runs until the catalogue reports that it
    // is ready; events raised earlier could be missed.
    void StartCatalogue(IAnalytics& client)
    {
        auto& catalogue = services.Make<CrovaskAnalytics>(Runner(), client, services.Get<IPlayerPrefs>());
        catalogue.Initialize();
        client.Initialize();
        scheduler.RunToEnd(catalogue.Ready());
    }

    // The body is a form, so the value is fully decoded before it is compared. at() throws if
    // fewer requests have arrived.
    QString Field(std::size_t request, const QString& name) const
    {
        return QUrlQuery(server.Requests.at(request).Body).queryItemValue(name, QUrl::FullyDecoded);
    }
    // The field "e" holds an array of events, of which the first is returned.
    Json Posted(std::size_t request) const { return Json::parse(Field(request, "e").toStdString()).at(0); }

    Scheduler scheduler;
    TestApplication application;
    LoopbackServer server;
    EngineWebRequestHandler web;
    Engine::Services services;
};

TEST_F(Analytics, AGameStartArrivesInTheWireFormat)
{
    // In this POSIX notation the sign is reversed: CET-1 lies one hour east of UTC, which appears
    // below as a timezone_client of 60.
    qputenv("TZ", "CET-1");
    // The name is split at the bracket: what comes before goes to os_name, and the rest, with its
    // leading space, to os_version.
    application.Facts.OperatingSystem = "Some System 12 (long name here)";
    services.Get<IPlayerPrefs>().SetString("SelectedResolution", "1920x1080");
    StartCatalogue(PostingThrough(web));

    Core::GameConfig config;
    for (const int seat : {2, 3, 4})
        config.Players[seat].Type = Core::PlayerType::AI;
    Core::GameEvents::OnGameStart(config);
    // Comes before the assertion, which would leave the test on failure and let the zone leak into
    // later ones.
    qunsetenv("TZ");
    ASSERT_TRUE(server.RunUntil([&] { return server.Requests.size() == 2; }));

    EXPECT_EQ(Posted(0)["event_type"], "session_start");
    EXPECT_TRUE(server.Requests[1].Head.contains("Content-Type: application/x-www-form-urlencoded"));
    // The checksum is the MD5 of version, key, events and upload time joined in this order, taken
    // from the decoded values and not from the escaped form.
    const QString signedText = "2key" + Field(1, "e") + Field(1, "upload_time");
    EXPECT_EQ(Field(1, "checksum"), QCryptographicHash::hash(signedText.toUtf8(), QCryptographicHash::Md5).toHex());
    EXPECT_TRUE(server.Requests[1].Body.endsWith("&client=key&v=2"));

    Json event = Posted(1);
    EXPECT_EQ(event["device_id"], services.Get<IPlayerPrefs>().GetString("device_id"));
    // These differ from run to run and are set to 0 so that the whole text can be compared. at()
    // throws if one is missing, so their presence is still checked.
    for (const char* varying : {"timestamp", "device_id", "device_model", "session_id"})
        event.at(varying) = 0;
    event["event_properties"].at("client_local_time") = 0;
    // Compares the text and not the parsed values, so the order of the fields counts as well;
    // ordered_json keeps it as it arrived.
    EXPECT_EQ(event.dump(),
              R"j({"event_type":"GAME_START","event_id":1,"timestamp":0,"user_id":null,"device_id":0,)j"
              R"j("device_manufacturer":"","version_name":"1.2","os_name":"Some System 12",)j"
              R"j("os_version":" (long name here)","platform":"Windows","language":"en","device_model":0,)j"
              R"j("session_id":0,"user_properties":{"timezone_client":60},"event_properties":{)j"
              R"j("client_local_time":0,"first_party":"Steam","environment":"Production",)j"
              R"j("screen_resolution":"1920*1080","mode":"Local","player_count_human":1,"player_count_ai":3}})j");
}

TEST_F(Analytics, AnEventIsRetriedAfterAnOutageAndDroppedWhenRefused)
{
    // The first event meets 503 and 429 and succeeds at its third attempt. The second meets 400
    // and is not sent again, and the third takes the fifth request, which gives the order "aaabc".
    server.Statuses = {503, 429, 200, 400};
    IAnalytics& client = PostingThrough(web);
    for (const char* name : {"a", "b", "c"})
        client.LogEvent(name, {}, {});
    ASSERT_TRUE(server.RunUntil([&] { return server.Requests.size() == 5; }));

    std::string order;
    for (std::size_t request = 0; request < 5; ++request)
        order += Posted(request)["event_type"].get<std::string>();
    EXPECT_EQ(order, "aaabc");
    // The two retries have to be spaced out; sent at once they would leave the scheduler's clock
    // short of 4 seconds.
    EXPECT_GE(scheduler.Now(), Seconds(4));
}

TEST_F(Analytics, TheQueueIsBounded)
{
    struct Counter : WebRequestHandler
    {
        Task<PostResult> Post(std::string, std::string, HttpHeaders) override
        {
            ++Posts;
            // Gives up one frame before answering, so that a post takes time as a real one does
            // and does not finish inside the call.
            co_await NextFrame();
            co_return {};
        }

        std::size_t Posts = 0;
    } counter;

    constexpr std::size_t Limit = AmplitudeRESTAnalytics::MaxCachedEvents;
    IAnalytics& client = PostingThrough(counter);
    // All events are logged before the scheduler takes a step, so the queue cannot drain in
    // between and the last 50 find it full.
    for (std::size_t event = 0; event < Limit + 50; ++event)
        client.LogEvent("event", {}, {});
    // Three seconds of scheduler time for each event that fits give the queue ample time to empty,
    // so a count below the limit would mean lost events.
    for (std::size_t second = 0; second < 3 * Limit; ++second)
        scheduler.Step(Seconds(1));
    EXPECT_EQ(counter.Posts, Limit);
}

TEST_F(Analytics, TheMobileClientIsToldToTrackNobodyBeforeItsFirstEvent)
{
    FakeAnalyticsClient library;

    // Set before the catalogue starts, since first_party is expected to be the store that goes
    // with this platform.
    application.Facts.Platform = RuntimePlatform::Android;
    StartCatalogue(services.Make<AmplitudeAnalytics>(AmplitudeConfig{"1.2", "key"}, Runner(), library));
    LiveOpsEvents::UpsellDialogClosed.Raise("profile", "friends");
    // The fake writes down its calls in order, so this text shows that both privacy settings come
    // after the key and before session_start.
    EXPECT_EQ(library.Told, "key;disableIPAddress=true;no user;session_start;LIVEOPS_UPSELL_DECLINED;");
    const AnalyticsProperties expected{
        {"first_party", "GooglePlay"}, {"source_button", "profile"}, {"destination", "friends"}};
    // Only these three properties are required; the event may carry others.
    EXPECT_THAT(library.Last, testing::IsSupersetOf(expected));
}
}
}
