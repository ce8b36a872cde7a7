#pragma once

#include "online/core/relay_client.h"
#include "online/core/relay_socket.h"
#include "protocol/relay/relay_messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Crovask::Tests
{
/// One connection that the client opened, as the relay's end of it sees it. It outlives the socket.
struct RelayLine
{
    std::string Address;
    Online::RelaySocketEvents Events;
    std::vector<std::unique_ptr<Protocol::Relay::RelayMessage>> Sent;
    bool Closing = false;
    bool Aborted = false;
    bool Ended = false;

    template <class M>
    M* Last() const
    {
        return Sent.empty() ? nullptr : dynamic_cast<M*>(Sent.back().get());
    }

    /// The relay's end says this.
    template <class M>
    void Say(M message)
    {
        Events.Received(Protocol::Relay::WriteRelayMessage(std::move(message)));
    }
    /// The connection ends with this close code, as the relay or the network ends it.
    void End(int code)
    {
        if (!std::exchange(Ended, true))
            Events.Closed(code);
    }
};

/// The relay's answer that seats this client as `actor` of `room`, as the player `userId`, beside its leader, actor 1.
inline Protocol::Relay::RoomJoined InRoom(std::string room, int actor, std::string secret, std::string userId = "me")
{
    Protocol::Relay::RoomJoined joined;
    joined.Actor = actor;
    joined.RejoinSecret = std::move(secret);
    joined.Room.Name = std::move(room);
    joined.Room.MemberTimeToLive = 60000;
    joined.Room.LeaderActor = 1;
    joined.Room.Members = {{.Actor = 1, .UserId = "leader", .Name = "Leader"},
                           {.Actor = actor, .UserId = std::move(userId), .Name = "Me"}};
    return joined;
}

/// A socket that carries nothing anywhere: the test plays the relay's end of it, on its `RelayLine`.
class FakeSocket final : public Online::RelaySocket
{
public:
    explicit FakeSocket(std::shared_ptr<RelayLine> line) : _line(std::move(line)) {}

    void Open(const std::string& address) override { _line->Address = address; }
    void Send(const std::string& text) override
    {
        ASSERT_FALSE(_line->Ended) << "sent on a connection that has ended";
        Protocol::Relay::FromClient read = Protocol::Relay::ReadFromClient(text);
        _line->Sent.push_back(std::visit(
            [](auto& message) -> std::unique_ptr<Protocol::Relay::RelayMessage> {
                return std::make_unique<std::decay_t<decltype(message)>>(std::move(message));
            },
            read));
    }
    /// The relay answers a goodbye with its own at once.
    void Close() override
    {
        _line->Closing = true;
        _line->End(1000);
    }
    /// As the Qt socket, which gives no close code of its own for a connection it cut.
    void Abort() override
    {
        _line->Aborted = true;
        _line->End(0);
    }

private:
    std::shared_ptr<RelayLine> _line;
};

/// Every connection that a client opens, each on a fake socket whose relay end the test plays.
struct FakeLines
{
    explicit FakeLines(Online::RelayClient& client)
    {
        client.MakeSocket = [this](Online::RelaySocketEvents events) {
            All.push_back(std::make_shared<RelayLine>(RelayLine{.Events = std::move(events)}));
            return std::make_unique<FakeSocket>(All.back());
        };
    }

    RelayLine& Last() { return *All.back(); }
    std::size_t Count() const { return All.size(); }

    std::vector<std::shared_ptr<RelayLine>> All;
};
}
