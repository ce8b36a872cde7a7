#pragma once

#include "protocol/relay/relay_messages.h"

#include <string>

namespace Crovask::Online
{
/// A room that the game asks the relay to make, or to join and make when it is not there: its name, and the size and
/// time-to-live with which it is made. The game's room grows by a seat once it is in use.
struct RoomRequest
{
    std::string Name;
    Protocol::Relay::RoomOptions Options;
};

/// The rooms that the lobby makes, for a room of `maxPlayers` players.
namespace RoomRequests
{
/// Under six random digits, which are all that keeps it private.
RoomRequest NewPrivateRoom(int maxPlayers);
RoomRequest PrivateRoom(const std::string& key, int maxPlayers);
RoomRequest PublicRoom(const std::string& key, int maxPlayers);
/// The listed room made when a random join finds none, under a name nobody else will draw.
RoomRequest RandomPublicRoom(int maxPlayers);
/// A room of the soak tests, whose members come back within seconds or not at all.
RoomRequest SoakRoom(int soakIteration, int maxPlayers);
}

/// 128 random bits as hex: unique enough to tell members apart, and worth nothing to anyone who reads it.
std::string MakeMemberId();
}
