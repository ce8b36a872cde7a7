/*
 * Posts JSON calls to one server and turns every outcome into a BackendAnswer that holds a body or
 * an error. Aim derives from the configured address either an endpoint or a refusal. Call checks
 * the refusal and leaves the transfer to Post, which looks at the reply once a frame. The session
 * and the two flags that keep the log from repeating itself belong to the current address, so
 * SetServerAddress resets them before aiming anew.
 */
#include "liveops/backend/backend_client.h"

#include "liveops/backend/json_fields.h"
#include "runtime/log.h"
#include "runtime/scheduler.h"
#include "runtime/scope_exit.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

namespace Crovask::LiveOps::Backend
{
namespace Codes = Protocol::Backend::BackendCodes;

namespace
{
// A static within the function is built on first use, so it is ready even for code that runs
// during static initialisation.
std::string& HeldTitleId()
{
    static std::string id;
    return id;
}

bool IsThisMachine(const QString& host)
{
    // Names other than localhost are not looked up. QHostAddress reads only literal IP addresses,
    // and a name leaves it null, which is not loopback.
    return host.compare("localhost", Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

/// The server's words for a failure: {"Code": <int>, "Message": "<text>"}, or failing those its HTTP status.
BackendError ServerError(const std::string& call, int status, const QByteArray& body)
{
    // The HTTP status stands in for the code and the message until the body offers better.
    BackendError error{.Code = status, .Message = fmt::format("The server answered {}", status)};
    // With exceptions off, a body that is not JSON gives a discarded value, which is no object, so
    // the defaults stay.
    const Json::Value value = Json::Value::parse(body.toStdString(), nullptr, false);
    if (value.is_object())
    {
        const auto code = value.find("Code");
        const auto message = value.find("Message");
        // A code that is text, or too large for an int, is passed over: a 503 with such a code
        // stays 503.
        if (code != value.end() && code->is_number_integer() && std::in_range<int>(code->get<std::int64_t>()))
            error.Code = code->get<int>();
        // Said is filled from the server's own words alone, so callers can tell them from the
        // default text.
        if (message != value.end() && message->is_string())
            error.Message = error.Said = message->get<std::string>();
    }
    error.FullText = fmt::format("{}: {} ({})", call, error.Message, error.Code);
    return error;
}
}

BackendClient::BackendClient(Config config) : _config(std::move(config))
{
    Aim();
}

// Leaves exactly one of `_refusal` and `_endpoint` filled. A wss address with port 8443 and the
// path /game becomes https on the same port with the path /api/.
void BackendClient::Aim()
{
    QUrl url(QString::fromStdString(_config.ServerAddress));
    if (url.scheme() == "ws")
        url.setScheme("http");
    else if (url.scheme() == "wss")
        url.setScheme("https");

    _refusal.clear();
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https"))
        _refusal = fmt::format("\"{}\" is not the address of a server", _config.ServerAddress);
    else if (url.scheme() == "http" && !IsThisMachine(url.host()))
        _refusal =
            fmt::format("{} is another machine, and the address asks for no encryption", url.host().toStdString());

    // The closing slash matters: Post appends the call's name directly.
    url.setPath("/api/");
    url.setQuery(QString());
    url.setFragment(QString());
    _endpoint = _refusal.empty() ? url.toString().toStdString() : std::string();
}

void BackendClient::SetServerAddress(std::string address)
{
    // Naming the same server again must not sign the player out.
    if (address == _config.ServerAddress)
        return;
    _config.ServerAddress = std::move(address);
    // Marks the calls still under way as belonging to the old server; Call compares this number
    // after its wait.
    ++_aim;
    // The ticket was issued by the old server and must not be sent to the new one.
    ForgetSession();
    _reportedUnreachable = false;
    _reportedUnreadable = false;
    Aim();
    Log::Info("LIVEOPS: The online services are sought at {} now",
              _endpoint.empty() ? _config.ServerAddress : _endpoint);
    // Raised last, so that listeners find the new endpoint in place and the old session gone.
    ServerChanged.Raise();
}

BackendClient::~BackendClient() = default;

bool BackendClient::IsSignedIn() const
{
    // A session without an expiry holds until it is forgotten; one that expires at this very
    // moment has ended.
    return !_session.empty() && (!_sessionExpires || *_sessionExpires > std::chrono::system_clock::now());
}

void BackendClient::SetSession(std::string sessionToken, OptionalDateTime expires)
{
    _session = std::move(sessionToken);
    _sessionExpires = expires;
}

std::string BackendClient::SessionTicketFor(std::string_view serverAddress) const
{
    // The address is compared as text with the configured one, so another spelling of the same
    // server gets an empty ticket.
    return IsSignedIn() && _refusal.empty() && serverAddress == _config.ServerAddress ? _session : std::string();
}

void BackendClient::ForgetSession()
{
    _session.clear();
    _sessionExpires.reset();
}

Task<BackendAnswer> BackendClient::Call(std::string name, std::string body)
{
    if (!_refusal.empty())
    {
        // An answer in a later frame, as from the network.
        co_await NextFrame();
        co_return Unreachable(name, _refusal);
    }
    // A number rather than the address, so that a change away and back is noticed too: 3 becomes
    // 5, though the address is the same again.
    const int aim = _aim;
    BackendAnswer answer = co_await Post(name, std::move(body));
    if (aim != _aim)
    {
        // Not a fault: the player named another server meanwhile, which the log has said.
        const std::string message = "The server was changed while it was being asked";
        co_return BackendAnswer{
            BackendError{NoConnection, message, fmt::format("{}: {} ({})", name, message, NoConnection), true}};
    }
    co_return answer;
}

Task<BackendAnswer> BackendClient::Post(std::string name, std::string body)
{
    if (!_network)
        _network = std::make_unique<QNetworkAccessManager>();

    QNetworkRequest request(QUrl(QString::fromStdString(_endpoint + name)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // A redirection could take the session somewhere else.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Qt aborts a transfer that runs into this limit, which shows below as OperationCanceledError.
    request.setTransferTimeout(static_cast<int>(_config.Timeout.count()));
    if (IsSignedIn())
        request.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + _session));

    const QPointer<QNetworkReply> reply = _network->post(request, QByteArray::fromStdString(body));
    // Deletes the reply on every way out, also when the coroutine is destroyed during a wait. If
    // the network manager has deleted it already, the QPointer is null and nothing happens.
    const ScopeExit release([&] { delete reply.data(); });
    bool tooLong = false;
    // Waits at least one frame, so that an answer never arrives within the caller's own frame.
    do
    {
        co_await NextFrame();
        // Checked while the bytes arrive, so that an endless answer is cut off early. The abort
        // finishes the reply, which ends the loop.
        if (!reply->isFinished() && reply->bytesAvailable() > static_cast<qint64>(_config.MaxAnswerBytes))
        {
            tooLong = true;
            reply->abort();
        }
    } while (!reply->isFinished());

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The size is checked again because the last bytes may have come together with the end, when
    // the loop no longer looks.
    if (tooLong || reply->size() > static_cast<qint64>(_config.MaxAnswerBytes))
    {
        // An answer that is too long still shows that the server is there.
        Reachable();
        co_return BackendAnswer{
            BackendError{Codes::BadRequest, "The answer was too long", name + ": the answer was too long (400)"}};
    }
    // No HTTP status means that no response came. A 404 or 500 has one and counts as an answer.
    if (!status.isValid())
    {
        const bool timedOut =
            reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError;
        co_return Unreachable(name, timedOut ? "it took too long to answer" : reply->errorString().toStdString());
    }

    Reachable();
    const QByteArray answer = reply->readAll();
    // Anything but 200 is an error, including a redirection, which the request does not follow.
    if (status.toInt() == 200)
        co_return BackendAnswer{.Body = answer.toStdString()};

    BackendError error = ServerError(name, status.toInt(), answer);
    DebugMessage.Raise(1, error.FullText);
    co_return BackendAnswer{std::move(error)};
}

BackendAnswer BackendClient::Unreachable(const std::string& name, const std::string& reason)
{
    // Logged once per outage, until Reachable clears the flag; the error below is still returned
    // for each call.
    if (!_reportedUnreachable)
    {
        _reportedUnreachable = true;
        const std::string& where = _endpoint.empty() ? _config.ServerAddress : _endpoint;
        // No server is the usual case of a game played offline; an address that cannot be used is a setting to mend.
        Log::Write(_refusal.empty() ? Log::Level::Info : Log::Level::Warning,
                   fmt::format("LIVEOPS: The online services at {} cannot be used: {}. The game goes on offline.",
                               where, reason));
    }
    const std::string message = fmt::format("The online services cannot be reached: {}", reason);
    DebugMessage.Raise(1, fmt::format("{}: {}", name, message));
    return {BackendError{NoConnection, message, fmt::format("{}: {} ({})", name, message, NoConnection), true}};
}

BackendError BackendClient::Unreadable(const std::string& name, const std::string& reason)
{
    // The exchange gives the earlier value, so only the first unreadable answer from a server is
    // logged.
    if (!std::exchange(_reportedUnreadable, true))
        Log::Warning("LIVEOPS: The online services at {} give answers that cannot be read ({}: {}). The game goes on "
                     "offline.",
                     _endpoint, name, reason);
    const std::string message = "Unable to read the answer to " + name;
    DebugMessage.Raise(1, fmt::format("{}: {}", message, reason));
    return {Codes::BadRequest, message, fmt::format("{} ({})", message, Codes::BadRequest), true};
}

void BackendClient::Reachable()
{
    // Says something only after a reported outage; on ordinary calls the flag is already false.
    if (std::exchange(_reportedUnreachable, false))
        Log::Info("LIVEOPS: The online services at {} answer again.", _endpoint);
}

void BackendTitleId::SetID(const std::string& id)
{
    // The first id stays: with "A" held, "B" is logged and dropped, while "A" again is accepted.
    // Reset must come before a different one.
    if (!HeldTitleId().empty() && HeldTitleId() != id)
        Log::Error("Attempt set the title id to: {}. ID already set to: {}", id, HeldTitleId());
    else
        HeldTitleId() = id;
}

const std::string& BackendTitleId::GetID()
{
    return HeldTitleId();
}

void BackendTitleId::Reset()
{
    HeldTitleId().clear();
}
}
