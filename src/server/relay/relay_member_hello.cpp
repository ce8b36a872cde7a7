#include "server/relay/relay_member.h"

#include "protocol/backend/display_names.h"
#include "protocol/relay/relay_codes.h"
#include "server/relay/address_book.h"
#include "server/relay/event_echo.h"
#include "server/relay/handover.h"
#include "server/relay/relay_checks.h"
#include "server/relay/relay_service.h"
#include "server/transport/server_log.h"

// How a member says who he is: his Hello is checked, his session looked up off the I/O threads, and the Welcome names
// the id by which the relay knows him.
namespace Crovask::Server::Relay
{
namespace Codes = Protocol::Relay::RelayCodes;
using namespace Protocol::Relay;

void RelayMember::OnHello(Hello& hello)
{
    if (_hello || _greeting)
        return Refuse(hello.RequestId, Codes::BadRequest, "Hello comes once");
    std::string reason = Checks::Name("the application version", hello.AppVersion);
    if (reason.empty())
        reason = Checks::Name("the member id", hello.UserId);
    if (reason.empty())
        reason = Checks::DisplayName("the member's name", hello.Name);
    if (reason.empty())
        reason = Checks::Properties(hello.MemberProperties);
    if (!reason.empty())
        return Refuse(hello.RequestId, Codes::BadRequest, reason);
    const MemberIds& ids = _service.Ids();
    if (hello.SessionTicket.empty())
        return Greet(hello, ids.Unsigned(hello));
    if (!ids.SessionPlayer)
        return EndSession();
    // The session is looked up where the database may block; what comes before the Welcome is refused meanwhile.
    _greeting = true;
    const std::uint32_t requestId = hello.RequestId;
    const bool lined = _service.OffloadFor(_guard.Remote(), [self = Self(), hello = std::move(hello)]() mutable {
        std::optional<std::string> player;
        bool failed = false;
        try
        {
            player = self->_service.Ids().SessionPlayer(hello.SessionTicket);
        }
        catch (const std::exception& error)
        {
            ServerLog::Error("A Hello's session could not be looked up: {}", error.what());
            failed = true;
        }
        Handover::Post(self->_executor, [self, hello = std::move(hello), player = std::move(player), failed]() mutable {
            self->_greeting = false;
            if (self->_ended)
                return;
            if (failed)
            {
                self->Reply(hello.RequestId, Codes::ServerBusy, "the server cannot check sessions now; try again");
                return self->Close(Codes::Ok);
            }
            if (!player)
                return self->EndSession();
            self->_service.SignedIn(self->Id(), *player);
            self->Greet(hello, std::move(*player));
        });
    });
    if (!lined)
    {
        // His network, or the node, has as many sessions to look up as it may: he is told to try again, as when the
        // lookup fails.
        _greeting = false;
        _guard.Refused("a Hello while its network or the node had as many sessions to look up as it may");
        Reply(requestId, Codes::ServerBusy, "the server cannot check sessions now; try again");
        Close(Codes::Ok);
    }
}

void RelayMember::EndSession()
{
    _guard.Refused("a Hello's session has ended");
    Close(Codes::SessionEnded);
}

void RelayMember::Greet(Hello& hello, std::string memberId)
{
    _hello = true;
    _appVersion = std::move(hello.AppVersion);
    _userId = std::move(memberId);
    _quotedId = Quoted(_userId).size();
    _name = Protocol::Backend::DisplayNames::Kept(hello.Name);
    _properties = std::move(hello.MemberProperties);
    _channel->Greeted(_service.Limits().FrameBytes);
    Welcome welcome;
    welcome.RequestId = hello.RequestId;
    welcome.Node = _service.Node();
    welcome.UserId = _userId;
    _channel->Enqueue(MakeFrame(std::move(welcome)));
}
}
