/*
 * Turns the text frames between client and relay into typed messages and back, and gives each
 * message's members their JSON names. A reader parses the text into whichever class it names, then
 * moves the result into the variant of the end that may send it, and throws when it is not one of
 * that end's. The Describe methods serve reading and writing through the same Archive, so the
 * names and conditions in them are the wire format, and a changed name is a change for every peer.
 */
#include "protocol/relay/relay_messages.h"

#include "runtime/json_text.h"
#include "runtime/type_table.h"

#include <optional>
#include <type_traits>
#include <typeinfo>

namespace Crovask::Protocol::Relay
{
namespace
{
/// Lists the alternatives of one end's messages; one that goes both ways is listed once.
template <class... M>
void List(TypeTable& table, std::type_identity<std::variant<M...>>)
{
    ((table.Create(ShortTypeName(typeid(M))) ? void() : table.AddByClassName<M>()), ...);
}

// Parses a message of either end; whose it is to send is settled afterwards, in ReadSide.
std::unique_ptr<RelayMessage> ReadAny(std::string_view text)
{
    std::unique_ptr<RelayMessage> message;
    ReadJsonInto(message, text, {.Source = "the relay message"});
    // ReadSide dereferences the result without a test of its own, so an empty pointer has to be
    // stopped here.
    if (!message)
        throw DataError("the relay message: expected a message, found null");
    return message;
}

/// The message as the alternative that its class is; none when it is not one of them. The classes are final, so
/// that a message is of an alternative exactly when its type is.
template <class... M>
std::optional<std::variant<M...>> Take(RelayMessage& message, std::type_identity<std::variant<M...>>)
{
    std::optional<std::variant<M...>> taken;
    // For a reference to a polymorphic class, typeid gives the class of the object itself, not
    // RelayMessage. The fold below compares it with one alternative after another and stops at the
    // first match; a LobbyLeft tried against FromClient matches none and leaves `taken` empty.
    const std::type_info& type = typeid(message);
    (void)((type == typeid(M) && (taken.emplace(std::in_place_type<M>, std::move(static_cast<M&>(message))), true)) ||
           ...);
    return taken;
}

// The caller picks both the variant to accept and the words for whose message it is when it does
// not fit.
template <class Side>
Side ReadSide(std::string_view text, const char* otherSide)
{
    std::unique_ptr<RelayMessage> message = ReadAny(text);
    // This moves the content out of *message, which must not be read afterwards. A Ping passes for
    // either Side, being an alternative of both variants.
    std::optional<Side> taken = Take(*message, std::type_identity<Side>());
    if (!taken)
        throw DataError(std::string("that message is ") + otherSide + " to send");
    return std::move(*taken);
}
}

const TypeTable& RelayMessage::Types()
{
    // Built at the first call and shared from then on; the language runs the initialiser of a
    // static local once, even when several threads arrive together.
    static const TypeTable types = [] {
        TypeTable table;
        List(table, std::type_identity<FromClient>());
        // By now Create already answers for Ping's short name, so the fold takes its empty branch
        // for it and adds the rest.
        List(table, std::type_identity<FromRelay>());
        return table;
    }();
    return types;
}

// The part common to the messages. The overrides call it first, which puts RequestId ahead of
// their own members; classes that add none, such as Pong and LobbyLeft, are described by it alone.
void RelayMessage::Describe(Archive& archive)
{
    archive.Member("RequestId", RequestId);
}

// The last test asks IsReading as well because a message being read starts with an empty ticket: a
// test of the ticket alone would skip the member even when the frame has it. Welcome, Member and
// RoomJoined guard their optional members in the same way.
void Hello::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("AppVersion", AppVersion);
    archive.Member("UserId", UserId);
    archive.Member("Name", Name);
    archive.Member("MemberProperties", MemberProperties);
    // Said only where there is one, so that a Hello without it is as it was.
    if (archive.IsReading() || !SessionTicket.empty())
        archive.Member("SessionTicket", SessionTicket);
}

// Not a message of its own, so it leaves out RelayMessage::Describe and has no RequestId.
void RoomOptions::Describe(Archive& archive)
{
    archive.Member("Visible", Visible);
    archive.Member("Open", Open);
    archive.Member("MaxMembers", MaxMembers);
    archive.Member("MemberTimeToLive", MemberTimeToLive);
    archive.Member("EmptyRoomTimeToLive", EmptyRoomTimeToLive);
    archive.Member("RoomProperties", RoomProperties);
    archive.Member("ListedProperties", ListedProperties);
}

void RoomRequest::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("RoomName", RoomName);
    archive.Member("Options", Options);
}

void JoinRoom::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("RoomName", RoomName);
    archive.Member("RejoinActor", RejoinActor);
    archive.Member("RejoinSecret", RejoinSecret);
}

void JoinRandomRoom::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("MaxMembers", MaxMembers);
}

void LeaveRoom::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("ForGood", ForGood);
}

void SetMemberProperties::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Changes", Changes);
}

// Names the same settings as RoomOptions except EmptyRoomTimeToLive, which this message therefore
// cannot change. The properties go as Changes, not as a whole RoomProperties.
void SetRoomProperties::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Changes", Changes);
    archive.Member("Open", Open);
    archive.Member("Visible", Visible);
    archive.Member("MaxMembers", MaxMembers);
    archive.Member("MemberTimeToLive", MemberTimeToLive);
    archive.Member("ListedProperties", ListedProperties);
}

// Has no member for the sender: who sent the event, and its place in the order, appear only in
// EventRaised.
void RaiseEvent::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Code", Code);
    archive.Member("Content", Content);
    archive.Member("Cache", Cache);
}

void Welcome::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Node", Node);
    if (archive.IsReading() || !UserId.empty())
        archive.Member("UserId", UserId);
}

void ErrorReply::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Code", Code);
    archive.Member("Message", Message);
}

void Redirect::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Address", Address);
    archive.Member("RoomName", RoomName);
}

void RoomSummary::Describe(Archive& archive)
{
    archive.Member("Name", Name);
    archive.Member("Open", Open);
    archive.Member("MemberCount", MemberCount);
    archive.Member("MaxMembers", MaxMembers);
    archive.Member("ListedProperties", ListedProperties);
}

void RoomList::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Rooms", Rooms);
}

// TimeLeft is tested for holding a value, not for the value itself, so a member with 0
// milliseconds left still has it written.
void Member::Describe(Archive& archive)
{
    archive.Member("Actor", Actor);
    archive.Member("UserId", UserId);
    archive.Member("Name", Name);
    archive.Member("Inactive", Inactive);
    archive.Member("MemberProperties", MemberProperties);
    // Said only where it is known, so that every other member costs his frame nothing more.
    if (archive.IsReading() || TimeLeft)
        archive.Member("TimeLeft", TimeLeft);
}

// The order of Members matters to the reader: RoomMirror::Enter lists its players in it.
void RoomSnapshot::Describe(Archive& archive)
{
    archive.Member("Name", Name);
    archive.Member("Visible", Visible);
    archive.Member("Open", Open);
    archive.Member("MaxMembers", MaxMembers);
    archive.Member("MemberTimeToLive", MemberTimeToLive);
    archive.Member("LeaderActor", LeaderActor);
    archive.Member("RoomProperties", RoomProperties);
    archive.Member("ListedProperties", ListedProperties);
    archive.Member("Members", Members);
}

// A Replayed of 3 is written and one of 0 left out; 0 is also what a fresh RoomJoined starts with.
void RoomJoined::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Created", Created);
    archive.Member("Actor", Actor);
    archive.Member("RejoinSecret", RejoinSecret);
    archive.Member("Room", Room);
    // Said only where some follow, so that a join into a room that keeps nothing is as it was.
    if (archive.IsReading() || Replayed > 0)
        archive.Member("Replayed", Replayed);
}

void RoomLeft::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Code", Code);
}

void MemberJoined::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Who", Who);
    archive.Member("Rejoined", Rejoined);
}

void MemberLeft::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Actor", Actor);
    archive.Member("Inactive", Inactive);
}

void MemberChanged::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Actor", Actor);
    archive.Member("Changes", Changes);
}

void MemberQuiet::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Actor", Actor);
    archive.Member("Quiet", Quiet);
}

// Room has the form of a full snapshot, leader and members included, but RoomMirror takes only the
// settings and properties from it.
void RoomChanged::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Room", Room);
    archive.Member("ChangedKeys", ChangedKeys);
}

void LeaderChanged::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Actor", Actor);
}

void EventRaised::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Code", Code);
    archive.Member("Content", Content);
    archive.Member("Sender", Sender);
    archive.Member("Sequence", Sequence);
    archive.Member("SenderId", SenderId);
    archive.Member("SenderLeads", SenderLeads);
}

// Given a Welcome, this throws "that message is the relay's to send".
FromClient ReadFromClient(std::string_view text)
{
    return ReadSide<FromClient>(text, "the relay's");
}

FromRelay ReadFromRelay(std::string_view text)
{
    return ReadSide<FromRelay>(text, "a client's");
}

// Takes a pointer to the base class, the same type that ReadAny fills. Without indentation the
// frame stays small.
std::string WriteRelayMessage(const std::unique_ptr<RelayMessage>& message)
{
    return WriteJson(message, {.Indented = false});
}
}
