#pragma once

#include "app/analytics/analytics.h"
#include "app/reporting/issue_reporter.h"
#include "app/social/social_platform.h"
#include "runtime/scheduler.h"

#include <fmt/format.h>

namespace Crovask::Tests
{
/// A platform's game services with one account, which has unlocked "p-win" and scored 40 on the board "wins".
struct FakePlatform : App::ISocialPlatform
{
    void Activate() override {}
    // Id and name are there even while signed out; only the two flags follow SignedIn.
    LocalUser User() const override { return {"id-7", "Ada", SignedIn, SignedIn}; }
    void ShowLeaderboards() override {}

    Task<bool> Authenticate() override
    {
        co_await NextFrame();
        // A refused sign-in also signs out whoever was signed in, because the answer is stored as
        // well as returned.
        co_return SignedIn = AcceptsSignIn;
    }
    Task<bool> ReportProgress(std::string id, double percent) override
    {
        Reports.push_back(fmt::format("{} {}", id, percent));
        co_return true;
    }
    Task<std::vector<AchievementRecord>> LoadAchievements() override
    {
        ++Downloads;
        co_return {{"p-win", true}, {"p-travel", false}};
    }
    Task<std::optional<std::int64_t>> LoadPlayerScore(std::string id) override
    {
        co_return id == "wins" ? std::optional<std::int64_t>(40) : std::nullopt;
    }
    Task<bool> ReportScore(std::int64_t score, std::string id) override
    {
        // Scores go into the same list as achievement progress, so 42 on "wins" is kept as "wins
        // 42".
        return ReportProgress(id, static_cast<double>(score));
    }

    bool AcceptsSignIn = true;
    bool SignedIn = false;
    int Downloads = 0;
    std::vector<std::string> Reports;
};

struct FakeAnalyticsClient : App::IAnalyticsClient
{
    void Initialise(const std::string& key) override { Told += key + ";"; }
    void SetTrackingOption(const std::string& name, bool on) override { Told += fmt::format("{}={};", name, on); }
    void ClearUserId() override { Told += "no user;"; }
    void SetUserProperties(const App::AnalyticsProperties&) override {}
    void LogEvent(const std::string& name, const App::AnalyticsProperties& properties) override
    {
        Told += name + ";";
        Last = properties;
    }

    std::string Told;
    App::AnalyticsProperties Last;
};

struct FakeCrashClient : App::ICrashClient
{
    void Start(const Options& options) override { Told += "start " + options.ApiKey + ";"; }
    // No separator follows a message: a start and one message read "start key;oops".
    void Notify(const std::string& message) override { Told += message; }
    App::BugsnagDTO::User User() const override { return Known; }
    void SetUser(App::BugsnagDTO::User user) override { Known = user; }

    std::string Told;
    App::BugsnagDTO::User Known;
};
}
