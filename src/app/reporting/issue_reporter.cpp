/*
 * Filters the player's identity by consent before it reaches a reporter's SetUser, and starts the
 * native crash client at the first call that needs it.
 */
#include "app/reporting/issue_reporter.h"

namespace Crovask::App
{
void ConsentingIssueReporter::SetUserDataEnabled(bool enableUserData)
{
    _config.EnableUserData = enableUserData;
    ApplyUserData(CurrentUser());
}

void ConsentingIssueReporter::OnUserLoggedIn(const BugsnagDTO::User& user)
{
    Log::Info("OnUserLogin");
    ApplyUserData(user);
}

void ConsentingIssueReporter::ApplyUserData(const BugsnagDTO::User& user)
{
    // A missing or empty value is treated like a refused one, so a consenting user without an
    // email also shows "Not Collected".
    const auto withConsent = [this](const std::optional<std::string>& value, const char* otherwise) {
        return _config.EnableUserData && value && !value->empty() ? *value : otherwise;
    };
    SetUser({withConsent(user.id, ""), withConsent(user.name, ""), withConsent(user.email, "Not Collected")});
}

void BugsnagIssueReporter::Initialize()
{
    Log::Info("Initialising Bugsnag reporter");
    StartedClient();
}

ICrashClient& BugsnagIssueReporter::StartedClient()
{
    // exchange sets the flag and returns its old value, so Start runs on the first call alone.
    if (!std::exchange(_ready, true))
    {
        Log::Info("Using native SDK for Bugsnag");
        _client.Start({.ApiKey = Config().APIKey, .ReleaseStage = Config().AppInfo.releaseStage});
    }
    return _client;
}
}
