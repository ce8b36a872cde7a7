/*
 * Builds the names and options of rooms to ask the relay for; nothing is sent from here. The
 * requests share `Options` and differ in how the name is made, whether the room is listed, its
 * size and its time-to-live.
 */
#include "online/core/room_requests.h"

#include "online/core/networking_settings.h"

#include <QRandomGenerator>
#include <fmt/format.h>

#include <functional>
#include <random>

namespace Crovask::Online
{
namespace
{
Protocol::Relay::RoomOptions Options(bool listed, int maxMembers, int timeToLive)
{
    Protocol::Relay::RoomOptions options;
    options.Visible = listed;
    options.Open = true;
    options.MaxMembers = maxMembers;
    options.MemberTimeToLive = timeToLive;
    return options;
}

// Holds for the time before the game; `StartGame` asks for `NetPlayerTTL` in its place.
int SetUpTimeToLive()
{
    return NetworkingSettings::Inst().NetLobbyInitialTTL;
}
}

std::string MakeMemberId()
{
    std::random_device device;
    std::string id;
    // Padding keeps each word at eight digits, 0x2a as `0000002a`, so the id is 32 characters
    // long.
    for (int word = 0; word < 4; ++word)
        id += fmt::format("{:08x}", device());
    return id;
}

RoomRequest RoomRequests::NewPrivateRoom(int maxPlayers)
{
    // The six digits are all that keeps a private room private, so they come from the system's own random source,
    // which nobody can replay from the time the room was made.
    const int name = static_cast<int>(QRandomGenerator::system()->bounded(100000, 999999));
    return {std::to_string(name), Options(false, maxPlayers, SetUpTimeToLive())};
}

RoomRequest RoomRequests::PrivateRoom(const std::string& key, int maxPlayers)
{
    return {key, Options(false, maxPlayers, SetUpTimeToLive())};
}

RoomRequest RoomRequests::PublicRoom(const std::string& key, int maxPlayers)
{
    // One place more than the players: for two players the limit is 3, where a private room gets
    // 2.
    return {key, Options(true, maxPlayers + 1, SetUpTimeToLive())};
}

RoomRequest RoomRequests::RandomPublicRoom(int maxPlayers)
{
    // The cast keeps 32 bits of the hash as a signed number, so the name may start with a minus.
    const auto name = static_cast<std::int32_t>(std::hash<std::string>{}(MakeMemberId()));
    return PublicRoom(std::to_string(name), maxPlayers);
}

RoomRequest RoomRequests::SoakRoom(int soakIteration, int maxPlayers)
{
    return {"SOAK" + std::to_string(soakIteration), Options(false, maxPlayers, 3000)};
}
}
