#pragma once

#include "protocol/backend/backend_codes.h"

#include <optional>
#include <string>
#include <string_view>

namespace Crovask
{
class ILocalisationService;
}

namespace Crovask::LiveOps::Backend
{
struct FailureCallback;
}

namespace Crovask::LiveOps
{
/// The codes of the online services that the game tells apart, and the text that a screen shows for a failure. The
/// codes are the protocol's (backend_codes.h), under the names the game's code knows them by.
struct LiveOpsErrorCodes
{
    static constexpr std::string_view LiveOpsErrorPrefix = Protocol::Backend::BackendCodes::TextPrefix;
    static constexpr int NoConnection = Protocol::Backend::BackendCodes::NoConnection;
    static constexpr int Success = Protocol::Backend::BackendCodes::Success;
    /// Also: for the statistics kept by character and by period, nothing is stored yet.
    static constexpr int BadRequest = Protocol::Backend::BackendCodes::BadRequest;
    static constexpr int NotFound = Protocol::Backend::BackendCodes::NotFound;
    static constexpr int InvalidParams = Protocol::Backend::BackendCodes::InvalidParams;
    static constexpr int UserNotFound = Protocol::Backend::BackendCodes::UserNotFound;
    static constexpr int InvalidUsernameOrPassword = Protocol::Backend::BackendCodes::InvalidUsernameOrPassword;
    static constexpr int AccountDeletionInProgress = Protocol::Backend::BackendCodes::AccountDeletionInProgress;
    static constexpr int InvalidTicket = Protocol::Backend::BackendCodes::InvalidTicket;
    static constexpr int AccountAlreadyLinked = Protocol::Backend::BackendCodes::AccountAlreadyLinked;
    static constexpr int LinkedAccountAlreadyClaimed = Protocol::Backend::BackendCodes::LinkedAccountAlreadyClaimed;
    static constexpr const char* LOCALE_PARAM_ERROR_MESSAGE = "{errorMessage}";
    static constexpr const char* LOCALE_PARAM_ERROR_CODE = "{code}";

    /// The code's own text, when the game has one: every screen and service that tells a player what a failure means
    /// asks here.
    static std::optional<std::string> CodeText(int code, const ILocalisationService& localiser);

    /// The code's own text, or the text of an unknown code. Neither names the code: that, and the call that failed,
    /// are for the log.
    static std::string CodeTextOrUnknown(int code, const ILocalisationService& localiser);

    /// What a player reads of a failure: the server's own words alone, as "Invalid e-mail address or password", or the
    /// code's own text, or else the text of `otherwiseKey` (and a warning in the log with the code and the whole
    /// message, which names the call).
    static std::string PlayerText(const LiveOps::Backend::FailureCallback& fail, const ILocalisationService& localiser,
                                  std::string_view otherwiseKey = "sso_error_unknown_code");

    /// The text of `prefixErrorKey` around the code's own text, or, for a code without one, the text of an unknown
    /// code (and a warning in the log).
    static std::string GetLocalisedError(const std::string& prefixErrorKey,
                                         const LiveOps::Backend::FailureCallback& fail,
                                         const ILocalisationService& localiser);
};
}
