#pragma once

#include "server/relay/address_book.h"
#include "server/relay/connection_guard.h"
#include "server/relay/relay_channel.h"
#include "server/relay/relay_peer.h"
#include "server/relay/thread_load.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace Crovask::Server::Relay
{
class RelayService;
class Room;
struct JoinRequest;
struct RoomLookup;

/// One client of the relay as the protocol sees him: his hello, the lobby, his joins and his room, and where he is
/// sent on to. It speaks through its channel and is held to its guard's limits; all of its own work runs on the
/// connection's thread, and what rooms and the lobby call reaches it there.
class RelayMember final : public RelayPeer, private IChannelEvents
{
public:
    RelayMember(RelayService& service, std::string remote);

    /// Registers with the service, answers the upgrade and serves the relay on the stream until it ends.
    void Start(boost::beast::tcp_stream stream, UpgradeRequest request);
    void Start(SecureStream stream, UpgradeRequest request);

    // -- RelayPeer: called from rooms and the lobby, on any thread ----------------------------------------------------

    void Deliver(Frame frame) override;
    void DeliverHere(Frame frame) override;
    void Entered(std::shared_ptr<Room> room, int actor, Frame joined, std::vector<Frame> replay) override;
    void JoinFailed(std::uint32_t requestId, int code, std::string message) override;
    void Removed(const Room* room, std::uint32_t requestId, int code) override;
    std::uint64_t Id() const override { return _guard.Id(); }
    std::chrono::steady_clock::time_point LastHeard() const override
    {
        return std::chrono::steady_clock::time_point(
            std::chrono::steady_clock::duration(_lastHeard.load(std::memory_order_relaxed)));
    }
    void End(int code) override;
    void MakeWay() override;
    void Cut() override;

private:
    enum class Kind
    {
        Create,
        Join,
        JoinOrCreate
    };

    /// A join-or-create on its way, kept to be tried once more should the room it found close meanwhile.
    struct PendingJoin
    {
        std::string Name;
        Protocol::Relay::RoomOptions Options;
    };

    void Begin(std::unique_ptr<RelayChannel> channel, UpgradeRequest request);
    std::shared_ptr<RelayMember> Self() { return std::static_pointer_cast<RelayMember>(shared_from_this()); }

    // IChannelEvents
    void Received(std::string_view message, bool text) override;
    void Control(std::size_t bytes) override;
    void TimedOut() override;
    void Ended() override;

    enum class Ending : std::uint8_t
    {
        /// Once everything queued has gone and the peer has answered.
        Close,
        /// Past his budget: nothing more of his is read.
        Shed,
        /// The same, for a connection that had long been in no room: it goes as soon as its goodbye has.
        MakeWay
    };
    /// Says why, then closes as the ending says.
    void Close(int code, Ending ending = Ending::Close);
    void Reply(std::uint32_t requestId, int code, std::string message);
    /// Refuses a request that breaks the rules of the protocol, and logs it once.
    void Refuse(std::uint32_t requestId, int code, const std::string& reason);
    void Bad(const std::string& reason);
    /// Holds a message to the connection's limit; false when it goes no further.
    bool Admitted(std::size_t bytes);
    /// Charges the sender for the copies of a message of so many bytes that his room sends the others.
    void ChargeFanOut(std::size_t bytes);

    void Handle(std::string_view text);
    void OnHello(Protocol::Relay::Hello& hello);
    /// Takes him in as that member, and welcomes him.
    void Greet(Protocol::Relay::Hello& hello, std::string memberId);
    /// Refuses a Hello whose session is none of this server's, and ends the connection.
    void EndSession();
    void OnJoinLobby(std::uint32_t requestId);
    void OnLeaveLobby(std::uint32_t requestId);
    void LeaveTheLobby(std::uint32_t requestId);
    void OnSetMemberProperties(Protocol::Relay::SetMemberProperties& changes);
    /// Whether an event of this message goes on to his room; refused otherwise.
    bool MayRaise(std::uint32_t requestId, int code, std::size_t bytes);
    bool MayJoin(std::uint32_t requestId);
    JoinRequest MakeRequest(std::uint32_t requestId);
    void OnJoin(Kind kind, std::uint32_t requestId, std::string name, const Protocol::Relay::RoomOptions* options,
                int rejoinActor, std::string rejoinSecret, bool mayRetry = true);
    void OnJoinRandom(const Protocol::Relay::JoinRandomRoom& random);
    /// Joins the room found, sends the client on to its node, or says there is none.
    void Go(RoomLookup lookup, const std::string& name, JoinRequest request, int absent);
    /// Makes the room here, or finds it made; where the directory is asked. Where the thread does not take it yet, it
    /// waits in line for it, and goes on once given `ticket` for it or none; where another is about to make it, he
    /// waits for him (unless `follows` is false) and then joins it, is refused with him where its thread was `full`, or
    /// else makes it himself.
    void Make(const std::string& name, const Protocol::Relay::RoomOptions& options, JoinRequest request, bool mayExist,
              bool follows = true);
    void Make(std::optional<ThreadLoad::Ticket> ticket, const std::string& name,
              const Protocol::Relay::RoomOptions& options, JoinRequest request, bool mayExist, bool leads);
    void Followed(const std::string& name, const Protocol::Relay::RoomOptions& options, JoinRequest request,
                  bool mayExist, bool full);
    /// Refuses a new room that its thread has no room for.
    void NoRoomFree(std::uint32_t requestId);
    /// Takes one of the rooms that this connection and its address may hold and make; why not, or nothing.
    std::string TakeRoom();
    /// Gives back what this connection and its address spent on a room not made.
    void ReturnBudget();
    /// Gives back a room taken and not made, with the node's `ticket` for it.
    void ReturnRoom(const ThreadLoad::Ticket& ticket);
    /// Counts the join by name on its way that found no room, or a refused rejoin; true when the connection has made
    /// too many.
    bool FailedJoin();
    /// Gives back what the join on its way took as a guess, if it did: it found its room, or failed for another reason.
    void ReturnGuess();
    /// Answers the join on its way with a failure, and notes a refusal for the node's load where it was one.
    void EndJoin(std::uint32_t requestId, int code, std::string message, bool nodeFull);
    /// Refuses a join by name from an address that has guessed too often, and ends the connection.
    void TooManyFailedJoins(std::uint32_t requestId);

    RelayService& _service;
    /// On the steady clock, written on the connection's thread and read by its room's.
    std::atomic<std::chrono::steady_clock::rep> _lastHeard{std::chrono::steady_clock::now().time_since_epoch().count()};
    ConnectionGuard _guard;
    std::unique_ptr<RelayChannel> _channel;
    boost::asio::any_io_executor _executor;
    bool _ended = false;

    bool _hello = false;
    /// His Hello's session is being looked up.
    bool _greeting = false;
    std::string _appVersion;
    std::string _userId;
    /// How long his id is in an event's stamp.
    std::size_t _quotedId = 0;
    std::string _name;
    Protocol::Relay::Properties _properties;
    bool _inLobby = false;
    bool _joining = false;
    bool _changedWhileJoining = false;
    std::optional<PendingJoin> _joinOrCreate;
    std::shared_ptr<Room> _room;
    int _actor = 0;
    /// What the join on its way took of his address's failed joins, when it names a room that must exist.
    std::optional<AddressBook::Guess> _guess;
    std::size_t _failedJoins = 0;
    /// The rooms this connection made that are still open; their closing counts down from any thread. Made with the
    /// first room, since most connections make none. Only his join on its way, one at a time, touches it.
    std::shared_ptr<std::atomic<std::size_t>> _roomsHeld;
    /// The new rooms he may make now; made, as that count is, with the first, and touched only by his join on its way.
    std::optional<TokenBucket> _newRooms;
};
}
