#include "app/reporting/exception_service.h"

#include "app/reporting/issue_reporter.h"
#include "app/reporting/stack_trace.h"
#include "runtime/enum.h"
#include "runtime/text.h"

#include <algorithm>

namespace Crovask::App
{
ExceptionService::LoggedException::LoggedException(std::string_view message, std::string stackTrace)
    : StackTrace(std::move(stackTrace)), Timestamp(Scheduler::Current().Now())
{
    const std::size_t colon = message.find(':');
    const bool isNamed = colon != std::string_view::npos;
    Name = isNamed ? Trimmed(message.substr(0, colon)) : "Exception";
    Reason = Trimmed(isNamed ? message.substr(colon + 1) : message);
}

bool ExceptionService::LoggedException::IsSameError(const LoggedException& other) const
{
    return Name == other.Name && Reason == other.Reason && StackTrace == other.StackTrace;
}

void ExceptionService::Initialize()
{
    Log::Info("Initialising Exception Service");
    // With nobody to take breadcrumbs, the lesser lines need not even be formatted.
    _listening = Log::Listen(_exceptionLogger.empty() ? Log::Level::Error : Log::Level::Info,
                             [this](Log::Level level, std::string_view line) { OnLog(level, line); });
}

void ExceptionService::OnLog(Log::Level level, std::string_view line)
{
    const bool isError = level == Log::Level::Error;
    if (isError)
    {
        LoggedException error(line, CaptureStackTrace());
        if (std::ranges::none_of(_lastException, [&](const auto& recent) { return recent.IsSameError(error); }))
            _exceptions.push_back(std::move(error));
    }
    AddBreadcrumb(line, level == Log::Level::Info ? "Log" : fmt::format("Log {}", EnumName(level)),
                  isError ? BreadcrumbType::error : BreadcrumbType::log);
}

void ExceptionService::Tick()
{
    // Errors that a logger or a viewer causes wait for the next tick, or a full disk could keep this one going for
    // ever.
    for (std::size_t waiting = _exceptions.size(); waiting > 0; --waiting)
    {
        const LoggedException error = std::move(_exceptions.front());
        _exceptions.pop_front();
        _lastException.push_back(error);
        for (IExceptionLogger* logger : _exceptionLogger)
            logger->LogException(error.Name, error.Reason, error.StackTrace);
        _exceptionViewer.Raise(error);

        // Pruned only here, so an error that repeats every frame with nothing else going wrong is reported once.
        std::erase_if(_lastException, [](const LoggedException& recent) {
            return Scheduler::Current().Now() - recent.Timestamp > IssueReportingSettings::BugDelay;
        });
    }
}

void ExceptionService::AddBreadcrumb(std::string_view name, std::string_view title, BreadcrumbType type) const
{
    for (IExceptionLogger* logger : _exceptionLogger)
        logger->AddBreadcrumb(name, title, type);
}

Subscription ExceptionService::RegisterCallback(ExceptionViewer onException)
{
    return _exceptionViewer.Subscribe(std::move(onException));
}
}
