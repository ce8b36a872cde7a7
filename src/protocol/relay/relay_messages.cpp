#include "protocol/relay/relay_messages.h"

#include "runtime/json_text.h"
#include "runtime/type_table.h"

namespace Crovask::Protocol::Relay
{
const TypeTable& RelayMessage::Types()
{
    static const TypeTable types = [] {
        TypeTable table;
        table.AddByClassName<Hello, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, JoinOrCreateRoom, JoinRandomRoom,
                             LeaveRoom, SetMemberProperties, SetRoomProperties, RaiseEvent, Ping>();
        table.AddByClassName<Welcome, Pong, ErrorReply, Redirect, LobbyJoined, LobbyLeft, RoomList, RoomJoined,
                             RoomLeft, MemberJoined, MemberLeft, MemberChanged, RoomChanged, LeaderChanged, EventRaised,
                             MemberQuiet>();
        return table;
    }();
    return types;
}

void RelayMessage::Describe(Archive& archive)
{
    archive.Member("RequestId", RequestId);
}

void Hello::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("AppVersion", AppVersion);
    archive.Member("UserId", UserId);
    archive.Member("Name", Name);
    archive.Member("MemberProperties", MemberProperties);
}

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

void CreateRoom::Describe(Archive& archive)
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

void JoinOrCreateRoom::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("RoomName", RoomName);
    archive.Member("Options", Options);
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

void RoomJoined::Describe(Archive& archive)
{
    RelayMessage::Describe(archive);
    archive.Member("Created", Created);
    archive.Member("Actor", Actor);
    archive.Member("RejoinSecret", RejoinSecret);
    archive.Member("Room", Room);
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

std::unique_ptr<RelayMessage> ReadRelayMessage(std::string_view text)
{
    std::unique_ptr<RelayMessage> message;
    ReadJsonInto(message, text, {.Source = "the relay message"});
    if (!message)
        throw DataError("the relay message: expected a message, found null");
    return message;
}

std::string WriteRelayMessage(const std::unique_ptr<RelayMessage>& message)
{
    return WriteJson(message, {.Indented = false});
}
}
