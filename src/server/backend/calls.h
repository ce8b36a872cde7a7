#pragma once

// What the backend's calls share. Private to the backend.

#include "protocol/backend/backend_codes.h"
#include "protocol/backend/backend_messages.h"
#include "server/backend/backend_error.h"
#include "server/backend/backend_settings.h"
#include "server/store/database.h"
#include "server/transport/http_service.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Crovask::Server::Backend
{
class TitleContent;
class Mailer;
class HashPool;

namespace Codes = Protocol::Backend::BackendCodes;

/// Who is calling and with what: made fresh for each request.
struct CallContext
{
    Store::Database& Database;
    const BackendSettings& Settings;
    const HttpRequest& Request;
    TitleContent& Title;
    Mailer& Mail;
    /// Where every hash of a password or device secret runs.
    HashPool& Hashes;
    /// Empty for the calls made before signing in.
    std::string PlayerId;
    std::string TokenHash;
    std::int64_t Now = 0;
    /// Such as "http://127.0.0.1:7480/files", as the client reached this server.
    std::string FilesAddress;
};

using CallHandler = std::function<std::string(CallContext&, std::string_view body)>;

struct CallEntry
{
    bool NeedsSession = true;
    CallHandler Handler;
};

using CallTable = std::map<std::string, CallEntry, std::less<>>;

template <class Request, class Answer>
CallEntry Signed(Answer (*handler)(CallContext&, const Request&), bool needsSession = true)
{
    return {needsSession, [handler](CallContext& context, std::string_view body) {
                return Protocol::Backend::WriteBody(handler(context, Protocol::Backend::ReadBody<Request>(body)));
            }};
}

template <class Request, class Answer>
CallEntry Open(Answer (*handler)(CallContext&, const Request&))
{
    return Signed(handler, false);
}

void AddAccountCalls(CallTable& calls);
void AddDataCalls(CallTable& calls);
void AddSocialCalls(CallTable& calls);
void AddTitleCalls(CallTable& calls);

// -- Checks of what a request holds: each refuses with 400 and InvalidParams. ----------------------------------------

[[noreturn]] void Refuse(const std::string& message, int code = Codes::InvalidParams);
inline void Require(bool holds, const std::string& message)
{
    if (!holds)
        Refuse(message);
}
/// Not empty, at most `most` bytes, and only letters, digits and "_-.:".
void RequireKey(std::string_view text, std::size_t most, std::string_view what);
/// At most `most` bytes of UTF-8 with no control characters.
void RequireText(std::string_view text, std::size_t most, std::string_view what);
/// A plausible e-mail address.
void RequireEmail(std::string_view email);

/// A player id of the form the server makes.
bool IsPlayerId(std::string_view text);
/// The placeholders "?, ?, ?" for a list of `count` parameters.
std::string Placeholders(std::size_t count);
/// Where "{files}" stands for the address of this server's files, as the client reached it: at the start of a
/// picture's address that a player or the title stored, or anywhere in an operator's text.
enum class FilesMarker
{
    Leading,
    Anywhere
};
/// `stored` with "{files}" replaced where `where` reads it.
std::string FileAddress(const CallContext& context, std::string stored, FilesMarker where = FilesMarker::Leading);
std::int64_t NowSeconds(const CallContext& context);
}
