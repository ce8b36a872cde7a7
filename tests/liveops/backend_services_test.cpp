/*
 * Runs the backend client and its services against an HTTP responder inside the test, and checks
 * what a call answers, how often, and what it sent. A test sets server._answer, starts a call and
 * pumps the network until the answer is in. Track starts a coroutine that files the answer in an
 * Outcome, and Await pumps until that Outcome holds one. The fixture's services share one client,
 * so a sign-in through one of them also counts for the others. SignIn sets an answer of its own,
 * so a test has to set its answer after it.
 */
#include "liveops/backend/backend_account_service.h"
#include "liveops/backend/backend_call.h"
#include "liveops/backend/backend_client.h"
#include "liveops/backend/backend_player_data_service.h"
#include "liveops/backend/backend_social_service.h"
#include "liveops/backend/backend_title_services.h"
#include "liveops/http_responder.h"
#include "protocol/backend/backend_messages.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace LiveOps::Backend;
using namespace std::chrono_literals;
namespace Wire = Protocol::Backend;

/// What one operation answered, and how often: exactly once is the contract.
struct Outcome
{
    // Doubles as the predicate of std::ranges::all_of, where a count of zero reads as false and
    // one above it as true.
    int Answers() const { return Successes + Failures; }

    int Successes = 0;
    int Failures = 0;
    // The latest failure. A success leaves it as it was, so its code means something only once
    // Failures is above zero.
    FailureCallback Failure;
};

// The task and the callable come by value, so they live in the coroutine's frame while it is
// suspended. The outcome is only pointed to: it has to stay in place until the answer has arrived.
template <class T, class Took>
Task<> Watch(Outcome* outcome, Task<Answer<T>> reply, Took took)
{
    const Answer<T> answer = co_await reply;
    if (!answer)
    {
        ++outcome->Failures;
        outcome->Failure = answer.Failure();
        co_return;
    }
    ++outcome->Successes;
    // Without a callable, `took` is a nullptr, which cannot be called; if constexpr drops the call
    // at compile time, so such a Track still builds.
    if constexpr (!std::is_same_v<Took, std::nullptr_t>)
        took(*answer);
}

/// Counts what the operation answers, and hands the result of a success to `took`.
template <class T, class Took = std::nullptr_t>
void Track(Outcome& outcome, Task<Answer<T>> reply, Took took = nullptr)
{
    // Nobody awaits the task of Watch, so the outcome is the only way to learn that the call has
    // ended.
    Watch(&outcome, std::move(reply), std::move(took)).Forget();
}

// The body of a login that succeeds. Its ticket is the one that a later request must carry in its
// head after "Bearer".
std::string SignedIn(bool newlyCreated = false)
{
    return Wire::WriteBody(Wire::LoginAnswer{.PlayerId = "00000000000000A1",
                                             .NewlyCreated = newlyCreated,
                                             .SessionTicket = "session-ticket-one",
                                             .Expiration = 4'102'444'800'000});
}

// Starts signed out, with one client shared by four services and a responder whose answer each
// test chooses.
class BackendServices : public testing::Test
{
protected:
    // Returns at the first answer, so it cannot show that a second one follows. When the wait runs
    // out, ASSERT_TRUE leaves only this helper: the test itself goes on, with both counts at zero.
    void Await(const Outcome& outcome)
    {
        ASSERT_TRUE(RunNetworkUntil([&] { return outcome.Answers() > 0; }));
    }

    /// Runs the frames of that much of the game's time, with big steps.
    void Pass(Seconds time)
    {
        // Time is rounded up to whole steps of 10 seconds: Pass(1s) makes one step, Pass(6min)
        // makes 36 and Pass(25min) makes 150.
        for (Seconds passed{}; passed < time; passed += 10s)
        {
            // Network events are handled before each step, so an answer that has come in is seen
            // before the game's time moves on.
            QCoreApplication::processEvents();
            scheduler.Step(10s);
            // Half a millisecond of real time a step: the sockets need it, as the scheduler's time
            // jumps ahead without waiting for them.
            QThread::usleep(500);
        }
    }

    // Signs in through `users` and leaves the login answer set on the server. The local outcome
    // may go once Await has seen its answer, since the coroutine writes to it no more.
    void SignIn()
    {
        server._answer = [](const HttpResponder::Request&) { return HttpResponder::Reply{200, SignedIn()}; };
        Outcome signedIn;
        Track(signedIn, users.LoginAnonymously("ANDROID_TEST", std::string(64, 'a')));
        Await(signedIn);
        ASSERT_EQ(signedIn.Successes, 1);
    }

    // The order of these members counts: the client takes the server's address as it is built, and
    // the services are built from the client. Destruction runs the other way, so the services go
    // first.
    Scheduler scheduler;
    HttpResponder server;
    BackendClient client{{.ServerAddress = server.Address(), .Timeout = 2s}};
    BackendAccountService users{client};
    BackendPlayerDataService data{client};
    BackendSocialService social{client};
    BackendGameOpsService title{client};
};

TEST_F(BackendServices, AnAnswerThatCannotBeReadFailsWith400AndOnlyOnce)
{
    LogCapture log;
    // Markup, nothing at all, an array, a field of the wrong type and an unknown field. All come
    // with status 200, so the 400 expected below stems from reading the body and not from the
    // server's status.
    for (const char* garbage : {"<html>Gateway</html>", "", "[1, 2]", R"({"PlayerId": 5})", R"({"Unknown": true})"})
    {
        server._answer = [&](const HttpResponder::Request&) { return HttpResponder::Reply{200, garbage}; };
        // Sized once and never grown: each Track keeps a pointer to its element, which a
        // reallocation would leave dangling.
        std::vector<Outcome> outcomes(6);
        Track(outcomes[0], users.LoginAnonymously("ANDROID_TEST", std::string(64, 'a')));
        Track(outcomes[1], data.GetStats({"wins"}));
        Track(outcomes[2], users.GetProfile());
        Track(outcomes[3], social.GetFriends());
        Track(outcomes[4], title.GetNews(3));
        Track(outcomes[5], title.GetChallenges());
        ASSERT_TRUE(RunNetworkUntil([&] { return std::ranges::all_of(outcomes, &Outcome::Answers); }));
        // The wait above ends once each call has answered. This extra time lets a second answer
        // arrive, which would raise a count to 2 and fail the checks below.
        Pass(1s);
        for (const Outcome& outcome : outcomes)
        {
            EXPECT_EQ(outcome.Failures, 1) << garbage;
            EXPECT_EQ(outcome.Successes, 0) << garbage;
            EXPECT_EQ(outcome.Failure.code, 400) << garbage;
        }
    }
    // One of the six calls is a login, and an unreadable answer to it must not leave the client
    // signed in.
    EXPECT_FALSE(client.IsSignedIn());
    // Five bodies for six calls make 30 unreadable answers, yet the log holds a single line.
    EXPECT_THAT(log.Lines, testing::ElementsAre(testing::HasSubstr("give answers that cannot be read")))
        << "once for the server, not once a call";
}

// Uses Start on the client directly, without a service between. An ordinary call fails by its HTTP
// status or an unreadable body; a function's answer comes with status 200 and may still hold a
// failure inside.
TEST_F(BackendServices, AStartedCallGivesItsAnswerOrTheCodeAndMessageOfWhyNot)
{
    LogCapture log(Log::Level::Error);
    // A Code of 200 with an empty Message stands for success; otherwise they are the error that
    // the call has to give.
    struct Case
    {
        bool Function;
        int Status;
        std::string Answer;
        int Code;
        std::string Message;
    };
    const std::string found = Wire::WriteBody(Wire::FindPlayerAnswer{.PlayerId = "00000000000000B2"});
    // For a function, the statusCode within FunctionResult decides: 200 succeeds, while 409 fails
    // with that code and the message "Gone". An Error gives 400 and joins its two parts, as in
    // "Refused - not now". With neither a result nor an error the code is 400 too.
    for (const Case& call : {
             Case{false, 200, found, 200, ""},
             Case{false, 404, R"({"Code":1001,"Message":"No user found"})", 1001, "No user found"},
             Case{false, 200, R"({"PlayerId":5})", 400, "Unable to read the answer to FindPlayer"},
             Case{true, 200, R"({"FunctionName":"deleteFriend","FunctionResult":{"message":"Gone","statusCode":200}})",
                  200, ""},
             Case{true, 200, R"({"FunctionName":"deleteFriend","FunctionResult":{"message":"Gone","statusCode":409}})",
                  409, "Gone"},
             Case{true, 200, R"({"FunctionName":"deleteFriend","Error":{"Error":"Refused","Message":"not now"}})", 400,
                  "Refused - not now"},
             Case{true, 200, R"({"FunctionName":"deleteFriend"})", 400, "Unable to deserialize data"},
         })
    {
        server._answer = [&](const HttpResponder::Request&) { return HttpResponder::Reply{call.Status, call.Answer}; };
        // These start out as the success values, and `note` overwrites them only on failure. That
        // is why the function that answers "Gone" with 200 still expects an empty message.
        int code = 200;
        std::string message;
        const auto note = [&](const auto& reply) {
            if (!reply)
                std::tie(code, message) = std::pair(reply.Error().Code, reply.Error().Message);
        };
        if (call.Function)
        {
            auto started = Start<Api::DeleteFriend>(client, {.friendId = "00000000000000B2"});
            // No Outcome is involved here: the started call is polled until it is done, and only
            // then is its result taken.
            ASSERT_TRUE(RunNetworkUntil([&] { return started.IsDone(); }));
            note(started.Result());
        }
        else
        {
            auto started = Start<Api::FindPlayer>(client, {.DisplayName = "Lucy"});
            ASSERT_TRUE(RunNetworkUntil([&] { return started.IsDone(); }));
            const auto reply = started.Result();
            note(reply);
            if (reply)
                EXPECT_EQ(reply->PlayerId, "00000000000000B2");
        }
        EXPECT_EQ(code, call.Code) << call.Answer;
        EXPECT_EQ(message, call.Message) << call.Answer;
    }
    // Each round of a kind sends the same request, so the first one speaks for them all.
    const auto sent = Wire::ReadBody<Wire::ExecuteFunctionRequest>(server.To("ExecuteFunction").at(0).Body);
    EXPECT_EQ(sent.FunctionName, "deleteFriend");
    EXPECT_EQ(sent.FunctionParameter.friendId, "00000000000000B2");
    EXPECT_EQ(Wire::ReadBody<Wire::FindPlayerRequest>(server.To("FindPlayer").at(0).Body).DisplayName, "Lucy");
}

// There is no sign-in here: the request goes out all the same and is read back from the server
// below.
TEST_F(BackendServices, AGrantSendsItsCatalogAndItemsAndFailsWith400OnAScriptError)
{
    BackendEconomyService economy{client};
    server._answer = [](const HttpResponder::Request&) {
        return HttpResponder::Reply{
            200, R"({"FunctionName":"grantUserItems","Error":{"Error":"NotEarned","Message":"not reached"}})"};
    };
    Outcome outcome;
    Track(outcome, economy.GrantUserItems("Ranks", {"rank_novice", "rank_veteran"}));
    Await(outcome);
    EXPECT_EQ(outcome.Failures, 1);
    EXPECT_EQ(outcome.Failure.code, 400);
    // The HTTP status was 200; the Error in the body makes the grant fail. Its name and its
    // message are joined by " - ".
    EXPECT_EQ(outcome.Failure.message, "NotEarned - not reached");
    const auto sent = Wire::ReadBody<Wire::ExecuteFunctionRequest>(server.To("ExecuteFunction").at(0).Body);
    EXPECT_EQ(sent.FunctionName, "grantUserItems");
    EXPECT_EQ(sent.FunctionParameter.CatalogVersion, "Ranks");
    // The items have to arrive complete and in the order they were given.
    EXPECT_EQ(sent.FunctionParameter.ItemIds, (std::vector<std::string>{"rank_novice", "rank_veteran"}));
    EXPECT_TRUE(sent.GeneratePlayStreamEvent);
}

TEST_F(BackendServices, AStoredRecordIsNotFoundWhenMissingAndBadWhenItCannotBeRead)
{
    SignIn();
    // Stored is the text kept under "timedStats"; nullopt means that the answer has no such entry
    // at all.
    struct Case
    {
        std::optional<std::string> Stored;
        int Code;
        std::string Message;
    };
    // A missing entry gives 404, a present one that yields no record gives 400. The text "null" is
    // valid JSON but holds no record, and it has a message of its own, apart from that of broken
    // text or a wrong type.
    for (const Case& stored :
         {Case{std::nullopt, 404, "No Timed Stats Found"}, Case{"{not json", 400, "Unable to deserialize timed stats"},
          Case{"null", 400, "Unable to deserialize timed stats stats"},
          Case{R"({"Daily": 7})", 400, "Unable to deserialize timed stats"}})
    {
        // By value: the rank below is asked of the last of these answers, after the loop's cases are gone.
        server._answer = [stored](const HttpResponder::Request&) {
            Wire::GetUserDataAnswer answer;
            if (stored.Stored)
                answer.Data.push_back({"timedStats", {.Value = *stored.Stored}});
            return HttpResponder::Reply{200, Wire::WriteBody(answer)};
        };
        Outcome outcome;
        Track(outcome, data.GetTimedStats());
        Await(outcome);
        EXPECT_EQ(outcome.Failure.code, stored.Code) << stored.Message;
        EXPECT_EQ(outcome.Failure.message, stored.Message);
    }

    // A rank that was never chosen is no failure.
    std::optional<std::string> rank;
    // The server still gives the last case, which has an entry for "timedStats" and none for a
    // rank. The service answers that with an empty id, as a success.
    Outcome asked;
    Track(asked, data.GetRank(), [&](const std::string& id) { rank = id; });
    // Waits for the rank itself and not for the outcome: only a success sets it, so a failure
    // would let the wait run out.
    ASSERT_TRUE(RunNetworkUntil([&] { return rank.has_value(); }));
    EXPECT_EQ(*rank, "");
}

TEST_F(BackendServices, ANewsEntryThatCannotBeReadIsLeftOutAndTheRestArrive)
{
    LogCapture log;
    server._answer = [](const HttpResponder::Request&) {
        // The body of n2 breaks off, n1 is of the type "event" and n0 has a number for its title.
        // So n3 and m1 are left of the five, in the order they were sent.
        Wire::GetTitleNewsAnswer answer{
            .News = {{"n3", 3000, "", R"({"type": "news", "id": "forged", "title": "Fog", "image": "fog"})"},
                     {"n2", 2000, "", R"({"type": "news", "title": )"},
                     {"n1", 1000, "", R"({"type": "event"})"},
                     {"n0", 500, "", R"({"type": "news", "title": 9})"},
                     {"m1", 100, "", R"({"type": "news", "title": "Thaw", "description": "Spring"})"}}};
        return HttpResponder::Reply{200, Wire::WriteBody(answer)};
    };
    std::vector<News> news;
    Outcome outcome;
    Track(outcome, title.GetNews(5), [&](const std::vector<News>& arrived) { news = arrived; });
    Await(outcome);
    ASSERT_EQ(news.size(), 2u);
    EXPECT_EQ(news[0].id, "n3") << "the entry's id, not the body's";
    EXPECT_EQ(news[0].title, "Fog");
    // The date comes from the entry's time, 3000, taken as milliseconds.
    EXPECT_EQ(news[0].date, DateTime(3000ms));
    EXPECT_EQ(news[1].description, "Spring");
}

TEST_F(BackendServices, AFriendChangeSucceedsOnlyWith200)
{
    SignIn();
    struct Case
    {
        std::string Answer;
        int Code;
        std::string Message;
    };
    // Each answer has HTTP status 200, so the verdict lies in the body. A statusCode of 404
    // becomes the failure's code, with its message; an Error, or a body with neither, gives 400.
    for (const Case& change : {
             Case{R"({"FunctionName":"acceptFriendRequest","FunctionResult":{"message":"Accepted","statusCode":200}})",
                  200, "Accepted"},
             Case{R"({"FunctionName":"acceptFriendRequest","FunctionResult":{"message":"Gone","statusCode":404}})", 404,
                  "Gone"},
             Case{R"({"FunctionName":"acceptFriendRequest","Error":{"Error":"Refused","Message":"no such request"}})",
                  400, "Refused - no such request"},
             Case{R"({"FunctionName":"acceptFriendRequest"})", 400, "Unable to deserialize data"},
         })
    {
        server._answer = [&](const HttpResponder::Request&) { return HttpResponder::Reply{200, change.Answer}; };
        Outcome outcome;
        // Filled only by a success, so it is read only in the case that expects 200.
        std::optional<FriendChangeResult> result;
        Track(outcome, social.AcceptFriendRequest("00000000000000B2"),
              [&](const FriendChangeResult& changed) { result = changed; });
        Await(outcome);
        if (change.Code == 200)
            EXPECT_EQ(result->message, change.Message);
        else
            EXPECT_EQ(outcome.Failure.message, change.Message);
        EXPECT_EQ(change.Code == 200 ? result->statusCode : outcome.Failure.code, change.Code);
    }
    const auto sent = Wire::ReadBody<Wire::ExecuteFunctionRequest>(server.To("ExecuteFunction").at(0).Body);
    EXPECT_EQ(sent.FunctionParameter.friendId, "00000000000000B2");
    // The ticket was given to `users` at the sign-in, and the call of `social` carries it: both go
    // through the same client.
    EXPECT_THAT(server.To("ExecuteFunction").at(0).Head, testing::HasSubstr("Bearer session-ticket-one"));
}

// A friend who stays online beats every few minutes: he shows online until the beat's interval and a margin have
// passed since the last, by the server's 64-bit time of it or, from a server that gives none, by the seconds of its
// "timestamp".
TEST_F(BackendServices, AFriendIsOnlineForTheBeatsIntervalAndItsMarginAfterHisLastBeat)
{
    SignIn();
    // Read once, so that all the cases count back from the same moment.
    const auto now = std::chrono::system_clock::now();
    // Gives the time that many minutes ago, in milliseconds since the epoch. A negative value lies
    // ahead: -1min is a beat from a clock that runs a minute fast.
    const auto milliseconds = [&](std::chrono::minutes ago) {
        return std::chrono::duration_cast<std::chrono::milliseconds>((now - ago).time_since_epoch()).count();
    };
    // Both times lie a full minute past their bound, so the moments that pass while the test runs
    // cannot change a result. `late` has missed the interval but is within the margin; `gone` is
    // beyond that too.
    const std::chrono::minutes late = Wire::HeartbeatInterval + 1min;
    const std::chrono::minutes gone = Wire::OnlineWithin + 1min;
    // Either time may be absent. When both are there, the 64-bit one wins: an old LastBeat beside
    // a "timestamp" of this moment has to read as offline.
    struct Case
    {
        const char* Why;
        std::optional<std::int64_t> LastBeat;
        std::optional<std::int64_t> Seconds;
        bool Online;
    } cases[] = {
        {"a beat late", milliseconds(late), std::nullopt, true},
        {"past the margin", milliseconds(gone), std::nullopt, false},
        {"a beat from a clock ahead", milliseconds(-1min), std::nullopt, true},
        {"in seconds only, a beat late", std::nullopt, milliseconds(late) / 1000, true},
        {"in seconds only, past the margin", std::nullopt, milliseconds(gone) / 1000, false},
        {"the 64-bit time before the seconds", milliseconds(gone), milliseconds(0min) / 1000, false},
        {"never", std::nullopt, std::nullopt, false},
    };
    for (const Case& one : cases)
    {
        Wire::FriendInfo entry{.FriendPlayerId = "00000000000000B2",
                               .Tags = {std::string(Wire::FriendTags::Confirmed)},
                               .LastBeat = one.LastBeat};
        entry.Profile.PlayerId = entry.FriendPlayerId;
        // The statistic's value has 32 bits, which hold the present seconds since 1970 but not the
        // milliseconds; hence the division by 1000 in the cases.
        if (one.Seconds)
            entry.Profile.Statistics.push_back({.StatisticName = std::string(Wire::HeartbeatStatistic),
                                                .Value = static_cast<std::int32_t>(*one.Seconds)});
        server._answer = [&](const HttpResponder::Request&) {
            return HttpResponder::Reply{200, Wire::WriteBody(Wire::GetFriendsListAnswer{.Friends = {entry}})};
        };
        std::vector<FriendProfile> friends;
        Outcome outcome;
        Track(outcome, social.GetFriends(), [&](const std::vector<FriendProfile>& listed) { friends = listed; });
        Await(outcome);
        // Stops the test here if the list is empty, as the next line reads its first element.
        ASSERT_EQ(friends.size(), 1U) << one.Why;
        EXPECT_EQ(friends[0].Online, one.Online) << one.Why;
    }
}

TEST_F(BackendServices, TheProfilesCustomIdIsItsDeviceBeforeItsUserName)
{
    SignIn();
    using Links = std::vector<Wire::LinkedAccount>;
    struct Case
    {
        Links Linked;
        std::string CustomId;
    };
    // The link of platform 1 stands first in the list, yet ANDROID_X wins, the first of the two
    // links of platform 11. With platform 1 alone the id is "Mina", and a link of platform 0
    // yields an empty one.
    for (const Case& profile :
         {Case{Links{{1, "Mina", "Mina"}, {11, "ANDROID_X", ""}, {11, "ANDROID_Y", ""}}, "ANDROID_X"},
          Case{Links{{1, "Mina", "Mina"}}, "Mina"}, Case{Links{{0, "other", ""}}, ""}})
    {
        server._answer = [&](const HttpResponder::Request&) {
            return HttpResponder::Reply{
                200,
                Wire::WriteBody(Wire::GetPlayerProfileAnswer{
                    .Profile = {.PlayerId = "00000000000000A1", .Created = 1000, .LinkedAccounts = profile.Linked}})};
        };
        std::optional<PlayerProfile> read;
        Outcome outcome;
        Track(outcome, users.GetProfile(), [&](const PlayerProfile& arrived) { read = arrived; });
        Await(outcome);
        // An assertion and not an expectation, because the lines below dereference the optional.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->CustomId, profile.CustomId);
        EXPECT_EQ(read->Created, DateTime(1000ms));
        // True for the last case only, the one whose link is of platform 0.
        if (profile.Linked.front().Platform == 0)
            EXPECT_EQ(read->LinkedAccounts.front().Platform, LinkedAccountPlatform::Custom)
                << "a link without a provider is a custom one";
    }
}

TEST_F(BackendServices, TheHeartbeatStopsAtItsThirdFailure)
{
    LogCapture log(Log::Level::Error);
    users.Initialize();
    Pass(6min);
    EXPECT_EQ(users.HeartbeatsSent(), 0) << "nothing is sent while signed out";

    SignIn();
    // Set after SignIn, which needs its own answer of 200. From here on each beat is refused.
    server._answer = [](const HttpResponder::Request&) {
        return HttpResponder::Reply{500, R"({"Code": 500, "Message": "Broken"})"};
    };
    Pass(25min);
    // Three beats and three logged errors, one for each. A fourth beat within these 25 minutes
    // would break the count.
    EXPECT_EQ(users.HeartbeatsSent(), 3);
    EXPECT_EQ(log.Errors.size(), 3u);
    const auto sent = Wire::ReadBody<Wire::UpdateStatisticsRequest>(server.To("UpdateStatistics").at(0).Body);
    ASSERT_EQ(sent.Statistics.size(), 1u);
    // The name is written out, so changing it on the wire fails here.
    EXPECT_EQ(sent.Statistics[0].StatisticName, "timestamp");
}

TEST(BackendClient, AServerThatIsAbsentOrSlowIsNoConnectionAndIsLoggedOnce)
{
    Scheduler scheduler;
    LogCapture log(Log::Level::Info);
    QTcpServer closed;
    // Listening without a port number lets the system pick a free one. The port has to be read
    // before close, after which nothing listens there and a connection is refused.
    closed.listen(QHostAddress::LocalHost);
    const std::string absent = "ws://127.0.0.1:" + std::to_string(closed.serverPort());
    closed.close();
    // Silent stands for a server that is there but does not answer, so the call ends by the
    // client's timeout of 300ms.
    HttpResponder slow([](const HttpResponder::Request&) { return HttpResponder::Reply{.Silent = true}; });

    for (const std::string& address : {absent, slow.Address()})
    {
        // Cleared for each address, so that the single line expected below belongs to this client.
        log.Lines.clear();
        BackendClient client({.ServerAddress = address, .Timeout = 300ms});
        BackendAccountService users(client);
        std::vector<Outcome> outcomes(2);
        // Two calls on one client: both have to fail, but only one line may be logged.
        for (Outcome& outcome : outcomes)
            Track(outcome, users.LoginAnonymously("ANDROID_TEST", std::string(64, 'a')));
        ASSERT_TRUE(RunNetworkUntil([&] { return std::ranges::all_of(outcomes, &Outcome::Answers); }, 5s));
        for (const Outcome& outcome : outcomes)
            EXPECT_EQ(outcome.Failure.code, BackendClient::NoConnection) << address;
        EXPECT_THAT(log.Lines, testing::ElementsAre(testing::HasSubstr("The game goes on offline"))) << address;
    }
}

// Plain ws is taken for this machine only, wss for another one too. An empty endpoint means that
// the address is refused.
TEST(BackendClient, SendsNoCredentialInTheClearToAnotherMachine)
{
    struct Case
    {
        std::string Address;
        std::string Endpoint;
    };
    // The client turns ws into http and wss into https and adds "/api/". Other schemes and an
    // address without one give nothing, even when the host is this machine.
    for (const Case& setting :
         {Case{"ws://127.0.0.1:7480", "http://127.0.0.1:7480/api/"},
          Case{"ws://localhost:7480", "http://localhost:7480/api/"},
          Case{"wss://play.example:7480", "https://play.example:7480/api/"}, Case{"ws://192.0.2.7:7480", ""},
          Case{"http://play.example", ""}, Case{"7480", ""}, Case{"ftp://127.0.0.1", ""}})
        EXPECT_EQ(BackendClient({.ServerAddress = setting.Address}).Endpoint(), setting.Endpoint) << setting.Address;

    Scheduler scheduler;
    LogCapture log;
    BackendClient client({.ServerAddress = "ws://192.0.2.7:7480"});
    BackendAccountService users(client);
    Outcome outcome;
    Track(outcome, users.LoginAnonymously("ANDROID_TEST", std::string(64, 'a')));
    // The refusal arrives as an ordinary failure with the code of a missing connection, so a
    // caller needs no separate path for it.
    ASSERT_TRUE(RunNetworkUntil([&] { return outcome.Answers() > 0; }, 1s));
    EXPECT_EQ(outcome.Failure.code, BackendClient::NoConnection);
    EXPECT_TRUE(log.Contains("another machine, and the address asks for no encryption"));
}
}
}
