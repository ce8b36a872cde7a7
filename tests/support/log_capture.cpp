/*
 * Gathers log lines through a subscription and counts the captures alive, so that the listener for
 * a whole test program reports an error only when the count is zero.
 */
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Crovask::Tests
{
namespace
{
int capturesAlive = 0;
}

LogCapture::LogCapture(Log::Level lowest)
{
    ++capturesAlive;
    _listening = Log::Listen(lowest, [this](Log::Level level, std::string_view line) {
        Lines.emplace_back(line);
        // An error goes into both lists, so `Lines` keeps the full order.
        if (level == Log::Level::Error)
            Errors.emplace_back(line);
    });
}

LogCapture::~LogCapture()
{
    --capturesAlive;
}

bool LogCapture::Contains(std::string_view text) const
{
    return std::ranges::any_of(Lines, [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

Subscription FailTestsOnLoggedErrors()
{
    return Log::Listen(Log::Level::Error, [](Log::Level, std::string_view line) {
        // Only the count matters: any living capture mutes this, whatever it does with the line.
        if (capturesAlive == 0)
            ADD_FAILURE() << "An error was logged: " << line;
    });
}
}
