#pragma once

#include "app/reporting/issue_reporter.h"

namespace Crovask::App
{
class CoroutineRunner;
class IStorage;
class WebRequestHandler;

/// Posts crash reports itself. A report is on disk before it is sent and gets a receipt once it has arrived, and each
/// launch sends again those of the last run that have none.
class BugsnagRESTIssueReporter final : public ConsentingIssueReporter, public IExceptionLogger
{
public:
    struct Endpoint
    {
        std::string Address;
        std::string NotifierLink;
    };

    BugsnagRESTIssueReporter(BugsnagConfig config, Endpoint endpoint, CoroutineRunner& runner,
                             WebRequestHandler& webRequestHandler, IStorage& storage);

    void Initialize() override;
    void Tick() override;
    void ReportInternalError(const std::string& errorMessage) override { LogException("Exception", errorMessage, ""); }
    void LogException(const std::string& name, const std::string& reason, const std::string& stackTrace) override;
    void AddBreadcrumb(std::string_view description, std::string_view title, BreadcrumbType type) override;

private:
    BugsnagDTO::User CurrentUser() override { return _reporter.user; }
    void SetUser(BugsnagDTO::User user) override { _reporter.user = std::move(user); }

    std::string Redacted(std::string_view text) const;
    void RecoverUndelivered();
    void Queue(const std::string& report);
    void SaveCache();
    Task<> Send(std::string report);

    std::string _address;
    CoroutineRunner& _runner;
    WebRequestHandler& _webRequestHandler;
    IStorage& _storage;
    BugsnagDTO::ReportFactory _reporter;
    std::vector<std::string> _reports;
    std::vector<std::string> _receipts;
    std::string _cachedReports;
};
}
