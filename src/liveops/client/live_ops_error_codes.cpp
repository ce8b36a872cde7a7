/*
 * Turns a failure into text that a player can read, with CodeText as the one lookup of a code in
 * the localisation. The other methods differ in what they try before it and in what they fall back
 * on when the code has no text.
 */
#include "liveops/client/live_ops_error_codes.h"

#include "liveops/backend/live_ops_records.h"
#include "liveops/client/live_ops_debug.h"
#include "state/localisation.h"

#include <fmt/format.h>

namespace Crovask::LiveOps
{
std::optional<std::string> LiveOpsErrorCodes::CodeText(int code, const ILocalisationService& localiser)
{
    const std::string key = Protocol::Backend::BackendCodes::TextKey(code);
    // Asking first lets a caller tell a missing text from a real one, and so choose its own
    // fallback.
    if (!localiser.TextExistsForKey(key))
        return std::nullopt;
    return localiser.GetText(key);
}

std::string LiveOpsErrorCodes::CodeTextOrUnknown(int code, const ILocalisationService& localiser)
{
    if (std::optional<std::string> text = CodeText(code, localiser))
        return std::move(*text);
    return localiser.GetText("sso_error_unknown_code");
}

std::string LiveOpsErrorCodes::PlayerText(const LiveOps::Backend::FailureCallback& fail,
                                          const ILocalisationService& localiser, std::string_view otherwiseKey)
{
    // The server's words are returned as they came, with no localisation and no warning.
    if (!fail.said.empty())
        return fail.said;
    if (std::optional<std::string> text = CodeText(fail.code, localiser))
        return std::move(*text);
    LiveOpsDebug::LogWarning(
        fmt::format("Localisation not setup for error code- {}. Error message: {}", fail.code, fail.message));
    return localiser.GetText(std::string(otherwiseKey));
}

std::string LiveOpsErrorCodes::GetLocalisedError(const std::string& prefixErrorKey,
                                                 const LiveOps::Backend::FailureCallback& fail,
                                                 const ILocalisationService& localiser)
{
    if (const std::optional<std::string> text = CodeText(fail.code, localiser))
        return localiser.GetText(prefixErrorKey, {{LOCALE_PARAM_ERROR_MESSAGE, *text}});

    LiveOpsDebug::LogWarning(
        fmt::format("Localisation not setup for error code- {}. Error message: {}", fail.code, fail.message));
    // The lookup above found nothing, so this comes out as the unknown-code text, without the text
    // of prefixErrorKey around it.
    return CodeTextOrUnknown(fail.code, localiser);
}
}
