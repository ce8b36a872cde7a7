#pragma once

#include "liveops/backend/live_ops_records.h"
#include "protocol/backend/backend_codes.h"
#include "runtime/event.h"
#include "runtime/task.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class QNetworkAccessManager;

namespace Crovask::LiveOps::Backend
{
/// What the server, or the way to it, said instead of an answer.
struct BackendError
{
    /// The server's code, or `NoConnection` when it could not be reached or took too long.
    int Code = 0;
    std::string Message;
    /// For the log: the call, the code and the message.
    std::string FullText;
    /// Written to the log already.
    bool Reported = false;
    /// The server's own words for the player, without the call or the code; empty when it said none.
    std::string Said;
};

struct BackendAnswer
{
    std::optional<BackendError> Error;
    /// The JSON text of a successful answer, as it came; the caller reads it.
    std::string Body;
};

/// The game's end of its online services: each call is one HTTP POST to "<server>/api/<call>" with a JSON body, and
/// once a player is signed in it carries his session. It holds the title id and the session, in memory only.
///
/// Nothing that carries a credential goes over plain HTTP to any machine but this one: such a server is treated as
/// unreachable. A server that cannot be reached is written to the log once, until it answers again.
class BackendClient
{
public:
    static constexpr int NoConnection = Protocol::Backend::BackendCodes::NoConnection;

    struct Config
    {
        /// As the player's setting gives it: "ws://host:port" or "wss://host:port" (the game's server), or an
        /// "http(s)://" address.
        std::string ServerAddress;
        /// How long an answer may be in coming before the call fails as if there were no connection.
        std::chrono::milliseconds Timeout{10'000};
        std::size_t MaxAnswerBytes = 4 << 20;
    };

    explicit BackendClient(Config config);
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    /// Such as "http://127.0.0.1:7480/api/"; empty when the address cannot be used.
    const std::string& Endpoint() const { return _endpoint; }

    /// Turns to another server, as the player's setting names it: the session of the last one is forgotten, and a
    /// call still under way there fails as if there were no connection, so that nothing it answers reaches this one.
    /// `ServerChanged` is raised, after the change, only when the address is another.
    void SetServerAddress(std::string address);
    Crovask::Event<> ServerChanged;

    /// Whether a session is held and has not yet expired.
    bool IsSignedIn() const;
    void SetSession(std::string sessionToken, OptionalDateTime expires);
    void ForgetSession();
    /// The session's ticket, for another service of the same server, such as its relay: empty unless a session is
    /// held, the address names this client's server, and that server may be sent credentials.
    std::string SessionTicketFor(std::string_view serverAddress) const;

    /// Posts `body` (a JSON object) and gives the answer in a later frame, on the main thread. It never fails: a
    /// network or server error is an answer.
    Task<BackendAnswer> Call(std::string name, std::string body);

    /// Gives the failure of an answer that came but cannot be read, which the log hears of once a run: a server that
    /// answers so answers everything so.
    BackendError Unreadable(const std::string& name, const std::string& reason);

    /// What a debug screen may show of the client's work, with a severity (0 normal, 1 warning, 2 error).
    Crovask::Event<int, const std::string&> DebugMessage;

private:
    void Aim();
    Task<BackendAnswer> Post(std::string name, std::string body);
    BackendAnswer Unreachable(const std::string& name, const std::string& reason);
    void Reachable();

    Config _config;
    std::string _endpoint;
    std::string _refusal;
    std::string _session;
    OptionalDateTime _sessionExpires;
    bool _reportedUnreachable = false;
    bool _reportedUnreadable = false;
    /// Counts the changes of server; an answer is only taken from the server that was asked.
    int _aim = 0;
    /// Made for the first call, so a game that never goes online never touches the network.
    std::unique_ptr<QNetworkAccessManager> _network;
};

/// The title id that every sign-in carries, set once at start-up for the build environment.
struct BackendTitleId
{
    /// Keeps the id that is held already, and logs an error, when there is one.
    static void SetID(const std::string& id);
    static const std::string& GetID();
    /// For tests, which start afresh.
    static void Reset();
};
}
