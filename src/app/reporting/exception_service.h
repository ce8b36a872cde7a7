#pragma once

#include "runtime/event.h"
#include "runtime/log.h"
#include "runtime/scheduler.h"

#include <deque>
#include <string>

namespace Crovask::App
{
/// Spelt as the crash-report service wants them.
enum class BreadcrumbType
{
    navigation,
    request,
    process,
    log,
    user,
    state,
    error,
    manual
};

class IExceptionLogger
{
public:
    virtual ~IExceptionLogger() = default;

    virtual void LogException(const std::string& name, const std::string& reason, const std::string& stackTrace) = 0;
    virtual void AddBreadcrumb(std::string_view description, std::string_view title, BreadcrumbType type) = 0;
};

/// Collects the application's failures. Every line of the log becomes a breadcrumb and every error a record, which the
/// next tick hands to the crash reporters and the viewers unless it repeats one that they were just given.
class ExceptionService
{
public:
    struct LoggedException
    {
        /// The message is split at its first colon; one without a colon is named "Exception".
        LoggedException(std::string_view message, std::string stackTrace);

        bool IsSameError(const LoggedException& other) const;

        std::string Name;
        std::string Reason;
        std::string StackTrace;
        Seconds Timestamp;
    };

    using ExceptionViewer = std::function<void(const LoggedException&)>;

    /// The logger must outlive the service's last tick, and be added before `Initialize`.
    void AddLogger(IExceptionLogger& logger) { _exceptionLogger.push_back(&logger); }

    void Initialize();
    void Tick();

    /// Stops listening, for when the loggers are about to go.
    void Dispose() { _listening.Reset(); }

    void AddBreadcrumb(std::string_view name, std::string_view title, BreadcrumbType type) const;
    Subscription RegisterCallback(ExceptionViewer onException);

private:
    void OnLog(Log::Level level, std::string_view line);

    std::vector<IExceptionLogger*> _exceptionLogger;
    std::deque<LoggedException> _exceptions;
    std::vector<LoggedException> _lastException;
    Event<const LoggedException&> _exceptionViewer;
    Subscription _listening;
};
}
