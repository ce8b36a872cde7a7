/*
 * Words AI failures alike, whether the caller can go on or not.
 */
#include "ai/ai_debug.h"

#include "runtime/error.h"
#include "runtime/log.h"

namespace Crovask::Core::AI::AIDebug
{
namespace
{
std::string Report(std::string_view method, std::string_view error)
{
    return fmt::format("AI method {} failed with error message \"{}\"", method, error);
}
}

void LogError(std::string_view method, std::string_view error)
{
    // The report is an argument, not the format string, so braces inside it are printed as they
    // are.
    Log::Error("{}", Report(method, error));
}

void FailUnanswered(std::string_view method, std::string_view error)
{
    Fail("{}", Report(method, error));
}
}
