#pragma once

// What the backend's calls share. Private to the backend.

#include "protocol/backend/backend_calls.h"
#include "protocol/backend/backend_codes.h"
#include "server/backend/backend_error.h"
#include "server/backend/backend_settings.h"
#include "server/store/database.h"
#include "server/transport/http_service.h"

#include <fmt/format.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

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

/// The server's end of one call: it reads the body, runs the handler and writes the answer.
struct CallEntry
{
    bool NeedsSession = true;
    std::function<std::string(CallContext&, std::string_view body)> Handler;
    /// Whether the call declares the code of a failure.
    bool (*MayAnswer)(int code) = nullptr;
};

/// The server's end of one server function, run by `ExecuteFunction`: nothing, or the function's value.
using FunctionHandler = std::function<std::optional<Protocol::Backend::FunctionValue>(
    CallContext&, const Protocol::Backend::FunctionArgument&)>;

/// The calls of the backend by name, each registered once with its handler for the call's records.
class CallTable
{
public:
    /// Holds `ExecuteFunction`, which runs the server functions registered here.
    CallTable();
    CallTable(const CallTable&) = delete;
    CallTable& operator=(const CallTable&) = delete;

    template <class Call>
    using Handler = typename Call::Answer (*)(CallContext&, const typename Call::Request&);

    /// Serves the call of protocol/backend/backend_calls.h, or the server function, with `handler`.
    template <class Call>
    void Register(Handler<Call> handler)
    {
        namespace Backend = Protocol::Backend;
        bool added = false;
        if constexpr (Backend::Api::ServerFunction<Call>)
            added = _functions
                        .emplace(Call::Name,
                                 [handler](CallContext& context, const Backend::FunctionArgument& argument)
                                     -> std::optional<Backend::FunctionValue> {
                                     auto value = handler(context, Call::Request::From(argument));
                                     if constexpr (std::is_same_v<typename Call::Answer, Backend::Empty>)
                                         return std::nullopt;
                                     else
                                         return value;
                                 })
                        .second;
        else
            added = _calls
                        .emplace(Call::Name,
                                 CallEntry{Call::NeedsSession,
                                           [handler](CallContext& context, std::string_view body) {
                                               return Backend::WriteBody(
                                                   handler(context, Backend::ReadBody<typename Call::Request>(body)));
                                           },
                                           &Backend::Api::MayAnswer<Call>})
                        .second;
        if (!added)
            throw std::logic_error(fmt::format("{} is served twice", Call::Name));
    }

    const CallEntry* Find(std::string_view name) const;
    /// The names of every call served, and of every server function, each once.
    std::set<std::string> Names() const;

private:
    Protocol::Backend::ExecuteFunctionAnswer RunFunction(
        CallContext& context, const Protocol::Backend::ExecuteFunctionRequest& request) const;

    std::map<std::string, CallEntry, std::less<>> _calls;
    std::map<std::string, FunctionHandler, std::less<>> _functions;
};

/// A refusal inside a server function: the call answers 200 with it as the function's script error, which the game
/// reads as a failure with code 400.
struct ScriptRefusal
{
    std::string Name;
    std::string Message;
};

[[noreturn]] inline void Fail(std::string name, std::string message)
{
    throw ScriptRefusal{std::move(name), std::move(message)};
}

void AddAccountCalls(CallTable& calls);
void AddRecoveryCalls(CallTable& calls);
void AddDataCalls(CallTable& calls);
void AddLeaderboardCalls(CallTable& calls);
void AddSocialCalls(CallTable& calls);
void AddTitleCalls(CallTable& calls);

// -- Checks of what a request holds: each refuses with 400 and InvalidParams. ----------------------------------------

[[noreturn]] void Refuse(const std::string& message, int code = Codes::InvalidParams);
inline void Require(bool holds, const std::string& message)
{
    if (!holds)
        Refuse(message);
}
/// Refuses with the reason of a rule of protocol/backend/backend_rules.h, when it gives one.
inline void RequireRule(const std::string& reason)
{
    if (!reason.empty())
        Refuse(reason);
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
inline std::int64_t Milliseconds(std::chrono::seconds span)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
}
}
