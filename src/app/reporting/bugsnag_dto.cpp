/*
 * Builds the JSON text of a crash report from an error's name, reason and stack trace, together
 * with the user, app and breadcrumbs that the factory holds. Breadcrumbs are stamped and stored as
 * they arrive, and `Create` copies them without clearing, so consecutive reports can share some.
 * The stack trace is parsed once for both the frame list and the report's context. Sending the
 * text is left to the caller.
 */
#include "app/reporting/bugsnag_dto.h"

#include "app/platform/application.h"
#include "runtime/enum.h"

#include <QDateTime>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

namespace Crovask::App::BugsnagDTO
{
namespace
{
using Json = nlohmann::ordered_json;

struct ParsedStack
{
    Json Elements = Json::array();
    /// The type of the innermost function that has one.
    std::optional<std::string> Context;
};

ParsedStack ParseStack(const std::string& stackTrace)
{
    // Captures function, file and line. "Game.Board.Clear (int) (at src/board.cpp:42)" gives
    // "Game.Board.Clear", "src/board.cpp" and 42. The location is optional: without it the file is
    // reported as "unknown file" and the line as 0.
    static const QRegularExpression frame(R"((\S+)\s*\(.*?\)\s*(?:(?:\[.*\]\s*in\s|\(at\s*\s*)(.*):(\d+))?)",
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::MultilineOption);
    ParsedStack stack;
    for (const QRegularExpressionMatch& match : frame.globalMatch(QString::fromStdString(stackTrace)))
    {
        const QString function = match.captured(1);
        const QString file = match.captured(2);
        // The part after the last dot is the method, "Clear" in "Game.Board.Clear". A name without
        // a dot is all method.
        const QString method = function.section('.', -1);
        stack.Elements.push_back({
            {"file", file.isEmpty() || file == "<filename unknown>" ? "unknown file" : file.toStdString()},
            {"lineNumber", match.captured(3).toInt()},
            {"method", method.isEmpty() ? "Unknown method" : method.toStdString()},
        });
        // Only the first dotted name counts, and it gives what stands before its last dot,
        // "Game.Board". Names written with "::" alone leave the context unset.
        if (!stack.Context && function.contains('.'))
            stack.Context = function.section('.', 0, -2).toStdString();
    }
    return stack;
}

Json OrNull(const std::optional<std::string>& text)
{
    // An unset value is sent as null, so the member is still present in the report.
    return text ? Json(*text) : Json();
}

Json ToJson(const User& user)
{
    return {{"id", OrNull(user.id)}, {"name", OrNull(user.name)}, {"email", OrNull(user.email)}};
}

Json ToJson(const App& app)
{
    return {{"id", app.id},
            {"version", app.version},
            {"versionCode", app.versionCode},
            {"bundleVersion", nullptr},
            {"buildUUID", app.buildUUID},
            {"releaseStage", app.releaseStage}};
}

Json ToJson(const std::deque<Breadcrumb>& breadcrumbs)
{
    // Made an array at once, so that no breadcrumbs gives [] and not null.
    Json list = Json::array();
    for (const Breadcrumb& crumb : breadcrumbs)
    {
        list.push_back({{"timestamp", crumb.timestamp},
                        {"name", crumb.name},
                        {"type", EnumName(crumb.type)},
                        {"metaData", {{"msg", crumb.msg}}}});
    }
    return list;
}

Json ThisDevice()
{
    const Application& application = Application::Current();
    return {{"manufacturer", ""},
            {"model", application.DeviceModel},
            {"modelNumber", ""},
            {"osName", application.OperatingSystem},
            {"osVersion", ""}};
}

std::string LocalTimeWithOffset()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Qt's ISO format leaves the offset out for plain local time, so the time is first converted
    // to a fixed offset, as in 14:30:00+02:00. An offset of zero prints as "Z", which is rewritten
    // to match the others.
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate).replace('Z', "+00:00").toStdString();
}
}

ReportFactory::ReportFactory(std::string apiKey, std::string notifierLink, App app)
    : _apiKey(std::move(apiKey)), _notifierLink(std::move(notifierLink)), _app(std::move(app))
{}

void ReportFactory::AddBreadcrumb(std::string_view text, std::string_view title, BreadcrumbType type)
{
    // Room is made before the new one is added, so there are never more than
    // `BREADCRUMB_COUNT_MAX`. The oldest goes first.
    if (_currentBreadcrumbs.size() == BREADCRUMB_COUNT_MAX)
        _currentBreadcrumbs.pop_front();
    _currentBreadcrumbs.push_back({LocalTimeWithOffset(), std::string(title), type, std::string(text)});
}

std::string ReportFactory::Create(const std::string& name, const std::string& reason,
                                  const std::string& stackTrace) const
{
    // The service groups reports by class, so an error without a name goes by its reason.
    const bool isNameless = name == "Exception" && !reason.empty();
    const ParsedStack stack = ParseStack(stackTrace);
    // "Exception" with the reason "Disk full" is sent as class "Disk full" and message
    // "Exception". With an empty reason the two stay as they are, so the class isn't blank.
    const Json exception = {
        {"errorClass", isNameless ? reason : name},
        {"message", isNameless ? name : reason},
        {"stacktrace", stack.Elements},
    };
    // `Json::array` makes a list of one for certain; braces around a single value could be taken
    // as a plain copy of it.
    const Json event = {
        {"payloadVersion", "4"},
        {"unhandled", false},
        {"exceptions", Json::array({exception})},
        {"breadcrumbs", ToJson(_currentBreadcrumbs)},
        {"user", ToJson(user)},
        {"app", ToJson(_app)},
        {"device", ThisDevice()},
        {"context", stack.Context.value_or("<unknown>")},
    };
    const Json report = {
        {"apiKey", _apiKey},
        {"notifier", {{"name", "Custom-REST"}, {"version", "0.0.2"}, {"url", _notifierLink}}},
        {"events", Json::array({event})},
    };
    // Log lines can hold broken UTF-8. Replacing it keeps the report, where the default handler
    // would throw.
    return report.dump(-1, ' ', false, Json::error_handler_t::replace);
}
}
