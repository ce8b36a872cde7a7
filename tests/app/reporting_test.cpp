/*
 * Sends errors through the exception service and the REST reporter to a server on this machine,
 * then reads back what arrived. Undelivered reports and receipts lie in local storage, which
 * belongs to the test and not to a launch, so a second launch finds what the first left behind.
 * The repeat filter and the reporter for the native client are tested without the server.
 */
#include "app/fake_platform.h"
#include "app/loopback_server.h"
#include "app/reporting/rest_issue_reporter.h"
#include "app/services/web_request_handler.h"
#include "support/app/test_application.h"
#include "support/log_capture.h"

#include <QDir>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace Crovask::Tests
{
namespace
{
using namespace App;
using Json = nlohmann::ordered_json;

const std::string ApiKey = "0123456789abcdef0123456789abcdef";

class Reporting : public testing::Test
{
protected:
    /// One launch of the game.
    struct Launch
    {
        explicit Launch(Reporting& test)
            : Reporter({{.id = "Crovask", .releaseStage = "Beta"}, ApiKey}, {test.server.Address()}, Runner, Web,
                       test.storage)
        {
            Exceptions.AddLogger(Reporter);
            Exceptions.Initialize();
            Reporter.Initialize();
        }
        // Runs before the members are destroyed, so the coroutines stop while the reporter and the
        // web handler still exist.
        ~Launch() { Runner.StopAll(); }

        void RunUntil(const std::function<bool()>& condition)
        {
            ASSERT_TRUE(LoopbackServer::RunUntil([&] {
                // The exception service ticks first, so an error it passes on can reach the
                // reporter within the same frame.
                Exceptions.Tick();
                Reporter.Tick();
                return condition();
            }));
        }

        // The order of these members matters: the reporter is built from the runner and the web
        // handler, and the exception service, which holds the reporter as a logger, is destroyed
        // before it.
        CoroutineRunner Runner;
        EngineWebRequestHandler Web;
        BugsnagRESTIssueReporter Reporter;
        ExceptionService Exceptions;
    };

    // Throws when that request never arrived, instead of reading past the end.
    Json Report(std::size_t index) const { return Json::parse(server.Requests.at(index).Body.toStdString()); }
    std::size_t Receipts() const
    {
        // The file is absent until a first report has been delivered, which counts as none.
        return storage.Exists("bugreceipts") ? storage.LoadArray<std::string>("bugreceipts")->size() : 0;
    }

    Scheduler scheduler;
    TestApplication application;
    // Info is included so that the search for the API key covers the quieter lines too.
    LogCapture log{Log::Level::Info};
    LocalStorage storage{application.Facts.PersistentDataPath};
    LoopbackServer server;
};

TEST_F(Reporting, AReportArrivesInTheServicesFormatWithoutSecretsOrIdentity)
{
    application.Facts.IsDebugBuild = true;
    Launch game(*this);
    game.Reporter.OnUserLoggedIn({"id-7", "Ada", "ada@example.org"});
    for (int line = 0; line < 30; ++line)
        Log::Warning("Line {} in {}/notes", line, QDir::homePath().toStdString());
    game.Reporter.LogException("Deck", "it is empty", "Crovask.Core.Deck.Draw (int) (at src/deck.cpp:42)\nmain ()");
    game.RunUntil([&] { return Receipts() == 1; });

    const Json report = Report(0);
    EXPECT_EQ(report["apiKey"], ApiKey);
    EXPECT_EQ(report["notifier"].dump(), R"({"name":"Custom-REST","version":"0.0.2","url":""})");
    const Json& event = report["events"].at(0);
    EXPECT_EQ(event["exceptions"].dump(), R"([{"errorClass":"Deck","message":"it is empty","stacktrace":[)"
                                          R"({"file":"src/deck.cpp","lineNumber":42,"method":"Draw"},)"
                                          R"({"file":"unknown file","lineNumber":0,"method":"main"}]}])");
    EXPECT_EQ(event["context"], "Crovask.Core.Deck");
    // The login above gave a name and an address, yet neither is sent, as the configuration does
    // not enable user data.
    EXPECT_EQ(event["user"].dump(), R"({"id":"","name":"","email":"Not Collected"})");
    EXPECT_EQ(event["app"]["releaseStage"], "Beta");
    ASSERT_EQ(event["breadcrumbs"].size(), 25u);
    EXPECT_EQ(event["breadcrumbs"][0]["name"], "Log Warning");
    EXPECT_EQ(event["breadcrumbs"][0]["metaData"]["msg"], "Line 5 in ~/notes");
    EXPECT_THAT(event["breadcrumbs"][0]["timestamp"].get<std::string>(),
                testing::MatchesRegex("[-0-9]{10}T[:0-9]{8}[-+][:0-9]{5}"));
    EXPECT_FALSE(log.Contains(ApiKey));
}

TEST_F(Reporting, OnlyTheUndeliveredReportIsSentAfterARestart)
{
    // The first report is accepted and the second refused; the resent one gets 200 because the
    // list is used up by then.
    server.Statuses = {200, 500};
    {
        Launch game(*this);
        Log::Error("The first went wrong");
        game.RunUntil([&] { return Receipts() == 1; });
        Log::Error("The second went wrong");
        game.RunUntil([&] { return log.Contains("Error sending issue report: 500"); });
    }

    // The game died while it was writing a third.
    Bytes cache = *storage.LoadArray<std::uint8_t>("bugreports");
    // The broken entry goes in front of the intact one, so a loader that gave up at it would lose
    // the second report.
    cache.insert(cache.begin(), {'\2', '{', '"'});
    storage.SaveArray(cache, "bugreports");
    {
        Launch game(*this);
        game.RunUntil([&] { return Receipts() == 1; });
    }
    // The three are the first report, the refused second and the second again, unchanged.
    ASSERT_EQ(server.Requests.size(), 3u);
    EXPECT_EQ(Report(2), Report(1));
    EXPECT_EQ(Report(2)["events"][0]["exceptions"][0]["errorClass"], "The second went wrong");

    const Launch third(*this);
    EXPECT_FALSE(storage.Exists("bugreports"));
}

TEST_F(Reporting, ARepeatedErrorIsDroppedUntilAnotherHasComeASecondLater)
{
    ExceptionService exceptions;
    exceptions.Initialize();
    std::string seen;
    const Subscription viewer =
        exceptions.RegisterCallback([&](const auto& error) { seen += error.Name + "|" + error.Reason + ";"; });

    // Each number is the pause after its message, so the first three come at 0, 0.2 and 5.2
    // seconds. The second and third are dropped however long the wait; once B has come between,
    // the same message passes again.
    const std::pair<const char*, double> errors[] = {
        {"A: x: y", 0.2}, {"A: x: y", 5}, {"A: x: y", 0}, {" B ", 0}, {"A: x: y", 0}};
    for (const auto& [message, pause] : errors)
    {
        Log::Error("{}", message);
        exceptions.Tick();
        scheduler.Step(Seconds(pause));
    }
    // The name ends at the first ": " and the rest is the reason, further colons included. Without
    // a separator the name is "Exception", and the text is trimmed.
    EXPECT_EQ(seen, "A|x: y;Exception|B;A|x: y;");
}

TEST_F(Reporting, TheNativeClientStartsOnceAndLosesTheIdentityWithTheConsent)
{
    FakeCrashClient client;

    BugsnagIssueReporter reporter({.APIKey = "key", .EnableUserData = true}, client);
    // The login comes before the start, so the reporter has to hold on to the user until the
    // client runs.
    reporter.OnUserLoggedIn({"id-7", "Ada", ""});
    reporter.Initialize();
    reporter.ReportInternalError("oops");
    EXPECT_EQ(client.Told, "start key;oops");
    EXPECT_EQ(client.Known.name, "Ada");

    reporter.SetUserDataEnabled(false);
    // Consent given again does not bring back the identity that was cleared when it was withdrawn.
    reporter.SetUserDataEnabled(true);
    EXPECT_EQ(client.Known.name, "");
}
}
}
