/*
 * Defines the reporters of internal errors and the platform rule for choosing between two ways of
 * sending them. The consent layer keeps the config and filters the user, leaving its subclasses
 * two hooks: one reads the identity in use, the other replaces it. The native reporter passes both
 * hooks and its error reports to an ICrashClient, and each of these paths starts the client first
 * if needed.
 */
#pragma once

#include "app/platform/application.h"
#include "app/reporting/bugsnag_dto.h"
#include "app/reporting/exception_service.h"

namespace Crovask::App
{
struct IssueReportingSettings
{
    static constexpr Seconds BugDelay{1.0};
    static constexpr std::string_view PrefsKeySendUserData = "bugsnag_user_data";

    // False only on a console that UseRESTAPI does not list.
    static bool Enabled() { return UseNativeAPI() || UseRESTAPI(); }
    // REST takes precedence, so the two ways are never both chosen.
    static bool UseNativeAPI() { return !UseRESTAPI() && !PlatformInfo().IsConsole(); }
    static bool UseRESTAPI()
    {
        const RuntimePlatform platform = PlatformInfo().GetPlatform();
        return platform == RuntimePlatform::Linux || platform == RuntimePlatform::Switch;
    }
};

struct BugsnagConfig
{
    BugsnagDTO::App AppInfo;
    std::string APIKey;
    // Off unless the creator sets it, so by default the identity is blanked.
    bool EnableUserData = false;
};

class IIssueReporter
{
public:
    virtual ~IIssueReporter() = default;

    virtual void Initialize() {}
    virtual void Tick() {}
    virtual void ReportInternalError(const std::string& errorMessage) = 0;
    virtual void SetUserDataEnabled(bool enableUserData) = 0;
};

// Accepts each call and does nothing, so a caller needs no null check.
class NullIssueReporter final : public IIssueReporter
{
public:
    void ReportInternalError(const std::string&) override {}
    void SetUserDataEnabled(bool) override {}
};

/// What the two real reporters share: a report says who the player is only with the player's consent.
class ConsentingIssueReporter : public IIssueReporter
{
public:
    /// Withdrawing consent blanks the identity; giving it again brings nothing back.
    void SetUserDataEnabled(bool enableUserData) override;
    void OnUserLoggedIn(const BugsnagDTO::User& user);

protected:
    explicit ConsentingIssueReporter(BugsnagConfig config) : _config(std::move(config)) {}

    const BugsnagConfig& Config() const { return _config; }
    // When consent changes, the result is filtered and handed straight back to SetUser, so it must
    // be the identity in use.
    virtual BugsnagDTO::User CurrentUser() = 0;
    virtual void SetUser(BugsnagDTO::User user) = 0;

private:
    void ApplyUserData(const BugsnagDTO::User& user);

    BugsnagConfig _config;
};

/// What we need of a platform's own crash-reporting library, which reads the log by itself. A port supplies it.
class ICrashClient
{
public:
    struct Options
    {
        std::string ApiKey;
        std::string ReleaseStage;
        // StartedClient fills in only the key and the stage, so this and the two fields below
        // reach Start with their defaults.
        Log::Level NotifyLevel = Log::Level::Error;
        int MaximumBreadcrumbs = 100;
        bool AutoNotify = true;
    };

    virtual ~ICrashClient() = default;

    virtual void Start(const Options& options) = 0;
    virtual void Notify(const std::string& message) = 0;
    virtual BugsnagDTO::User User() const = 0;
    virtual void SetUser(BugsnagDTO::User user) = 0;
};

class BugsnagIssueReporter final : public ConsentingIssueReporter
{
public:
    // Only a reference to the client is kept, so the client must outlive the reporter.
    BugsnagIssueReporter(BugsnagConfig config, ICrashClient& client)
        : ConsentingIssueReporter(std::move(config)), _client(client)
    {}

    void Initialize() override;
    void ReportInternalError(const std::string& errorMessage) override { StartedClient().Notify(errorMessage); }

private:
    BugsnagDTO::User CurrentUser() override { return StartedClient().User(); }
    void SetUser(BugsnagDTO::User user) override { StartedClient().SetUser(std::move(user)); }
    ICrashClient& StartedClient();

    ICrashClient& _client;
    bool _ready = false;
};
}
