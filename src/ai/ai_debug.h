#pragma once

#include <string_view>

namespace Crovask::Core::AI::AIDebug
{
/// Reports a decision that went wrong but can still be answered.
void LogError(std::string_view method, std::string_view error);

/// Fails, in the same words, for a question that has no answer. Staying silent would only have it asked again for ever.
[[noreturn]] void FailUnanswered(std::string_view method, std::string_view error);
}
