#pragma once

#include "runtime/log.h"

#include <string>
#include <vector>

namespace Crovask::Tests
{
/// Collects what is logged while it lives. A test that logs an error fails, unless one of these is there to hear it.
class LogCapture
{
public:
    explicit LogCapture(Log::Level lowest = Log::Level::Warning);
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    bool Contains(std::string_view text) const;

    std::vector<std::string> Lines;
    std::vector<std::string> Errors;

private:
    Subscription _listening;
};

/// For a test program's `main`: from now on, an error that no `LogCapture` hears fails the running test.
Subscription FailTestsOnLoggedErrors();
}
