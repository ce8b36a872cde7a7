#pragma once

#include <string>

namespace Crovask
{
class ILocalisationService;
}

namespace Crovask::LiveOpsPlatformInterface
{
struct FailureCallback;
}

namespace Crovask::FrontEnd::LiveOps
{
/// The codes of the online services that the game tells apart, and the text that a screen shows for a failure.
struct LiveOpsErrorCodes
{
    static constexpr const char* LiveOpsErrorPrefix = "sso_error_";
    static constexpr int NoConnection = 2;
    static constexpr int Success = 200;
    /// Also: for the statistics kept by character and by period, nothing is stored yet.
    static constexpr int BadRequest = 400;
    static constexpr int NotFound = 404;
    static constexpr int InvalidParams = 1000;
    static constexpr int UserNotFound = 1001;
    static constexpr int InvalidUsernameOrPassword = 1003;
    static constexpr int AccountDeletionInProgress = 1322;
    static constexpr int InvalidTicket = 1010;
    static constexpr int AccountAlreadyLinked = 1011;
    static constexpr int LinkedAccountAlreadyClaimed = 1012;
    static constexpr const char* LOCALE_PARAM_ERROR_MESSAGE = "{errorMessage}";
    static constexpr const char* LOCALE_PARAM_ERROR_CODE = "{code}";

    /// The text of `prefixErrorKey` around the code's own text, or, for a code without one, the text of an unknown
    /// code with its number (and a warning in the log).
    static std::string GetLocalisedError(const std::string& prefixErrorKey,
                                         const LiveOpsPlatformInterface::FailureCallback& fail,
                                         const ILocalisationService& localiser);
};
}
