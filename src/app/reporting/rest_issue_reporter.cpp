/*
 * Turns exceptions into reports, keeps them on disk, posts them and recovers what an earlier run
 * left undelivered. LogException queues a report and saves the cache at once, Tick starts a Send
 * for each queued report, and Send stores a receipt on success. The cache keeps the reports
 * already sent too, so only the receipts tell the next launch what to leave out. Initialize must
 * come before the first LogException, because each save overwrites the file with what is in
 * memory.
 */
#include "app/reporting/rest_issue_reporter.h"

#include "app/services/async_service.h"
#include "app/services/game_session_service.h"
#include "app/services/web_request_handler.h"
#include "app/storage/storage.h"
#include "runtime/text.h"

#include <QDir>
#include <QJsonDocument>

#include <algorithm>

namespace Crovask::App
{
namespace
{
const std::string ReportsFileName = "bugreports";
const std::string ReportsSentFileName = "bugreceipts";
constexpr char StartOfText = '\x02';
constexpr char EndOfText = '\x03';

// The receipt is a hash of the whole text, so the cached text must match the posted one byte for
// byte.
std::string ReceiptFor(const std::string& report)
{
    return std::to_string(GameSessionService::DJBHash(report));
}

/// A report that a crash cut short has no end mark, and is passed over.
std::vector<std::string> ParsePreviousReports(std::string_view text)
{
    std::vector<std::string> reports;
    for (std::size_t end = 0; (end = text.find(EndOfText)) != std::string_view::npos; text.remove_prefix(end + 1))
    {
        // The nearest start mark before the end mark wins: in start, A, start, B, end, only B is
        // returned. Text without a start mark is taken whole only if none follows later either;
        // otherwise it is skipped.
        if (const std::size_t start = text.rfind(StartOfText, end); start != std::string_view::npos)
            reports.emplace_back(text.substr(start + 1, end - start - 1));
        else if (text.find(StartOfText) == std::string_view::npos)
            reports.emplace_back(text.substr(0, end));
    }
    return reports;
}
}

// The key and the app info are read through Config(), because config has already been moved into
// the base.
BugsnagRESTIssueReporter::BugsnagRESTIssueReporter(BugsnagConfig config, Endpoint endpoint, CoroutineRunner& runner,
                                                   WebRequestHandler& webRequestHandler, IStorage& storage)
    : ConsentingIssueReporter(std::move(config)),
      _address(std::move(endpoint.Address)),
      _runner(runner),
      _webRequestHandler(webRequestHandler),
      _storage(storage),
      _reporter(Config().APIKey, std::move(endpoint.NotifierLink), Config().AppInfo)
{}

void BugsnagRESTIssueReporter::Initialize()
{
    Log::Info("Initialising Bugsnag REST reporter");
    if (_storage.Exists(ReportsFileName))
        RecoverUndelivered();
}

void BugsnagRESTIssueReporter::RecoverUndelivered()
{
    // An unreadable cache counts as empty, so recovery carries on with no reports.
    const std::optional<Bytes> cache = _storage.LoadArray<std::uint8_t>(ReportsFileName);
    if (!cache)
        Log::Warning("Unable to initialise cache: {} cannot be read", ReportsFileName);

    // Missing or unreadable receipts count as none, and then each valid report is sent again.
    std::vector<std::string> receipts;
    if (_storage.Exists(ReportsSentFileName))
        receipts = _storage.LoadArray<std::string>(ReportsSentFileName).value_or(receipts);

    for (const std::string& report : ParsePreviousReports(cache ? std::string(cache->begin(), cache->end()) : ""))
    {
        // Text that is not a JSON object is not queued, so the save below drops it from the disk
        // as well.
        if (!QJsonDocument::fromJson(QByteArray::fromStdString(report)).isObject())
            Log::Info("Exception caching and enqueueing report: it is not JSON");
        else if (std::ranges::count(receipts, ReceiptFor(report)) == 0)
            Queue(report);
    }

    // The receipts go last, so that a crash in between neither loses a report nor sends one twice.
    SaveCache();
    _storage.Delete(ReportsSentFileName);
}

void BugsnagRESTIssueReporter::LogException(const std::string& name, const std::string& reason,
                                            const std::string& stackTrace)
{
    Queue(_reporter.Create(Redacted(name), Redacted(reason), stackTrace));
    SaveCache();
}

void BugsnagRESTIssueReporter::AddBreadcrumb(std::string_view description, std::string_view title, BreadcrumbType type)
{
    _reporter.AddBreadcrumb(Redacted(description), title, type);
}

/// The log names files, and the path of the home folder names the player.
std::string BugsnagRESTIssueReporter::Redacted(std::string_view text) const
{
    // The trailing slash limits the match to whole folder names: with the home /home/ab,
    // /home/ab/log becomes ~/log, while /home/abc/log stays as it is.
    static const std::string home = QDir::homePath().toStdString() + "/";
    return Config().EnableUserData ? std::string(text) : ReplaceAll(text, home, "~/");
}

// Tick empties _reports, but _cachedReports only grows, so each save writes the reports of the
// whole run.
void BugsnagRESTIssueReporter::Queue(const std::string& report)
{
    _reports.push_back(report);
    _cachedReports += StartOfText + report + EndOfText;
}

void BugsnagRESTIssueReporter::SaveCache()
{
    if (_cachedReports.empty())
        _storage.Delete(ReportsFileName);
    else
        _storage.SaveArray(Bytes(_cachedReports.begin(), _cachedReports.end()), ReportsFileName);
}

void BugsnagRESTIssueReporter::Tick()
{
    // The queue is swapped out first, so a report queued meanwhile waits for the next tick and
    // cannot disturb the loop. Send takes its text by value, because the coroutine may outlive
    // this loop.
    for (std::string& report : std::exchange(_reports, {}))
        _runner.Run([&] { return Send(std::move(report)); });
}

Task<> BugsnagRESTIssueReporter::Send(std::string report)
{
    // Never the text itself: it holds the key, and as a breadcrumb it would be nested in the next report.
    if (Application::Current().IsDebugBuild)
        Log::Info("Sending issue report: {} bytes", report.size());

    const PostResult result = co_await _webRequestHandler.Post(_address, report, {});
    // A failed report is not retried in this run. It stays in the cache without a receipt, which
    // is how the next launch finds it.
    if (!result.Succeeded)
    {
        Log::Warning("Error sending issue report: {} ~ {}", result.Code, result.Error);
        co_return;
    }
    _receipts.push_back(ReceiptFor(report));
    _storage.SaveArray(_receipts, ReportsSentFileName);
}
}
