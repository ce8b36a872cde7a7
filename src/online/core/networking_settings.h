#pragma once

namespace Crovask::Online
{
/// The player preference that names the server: the relay is at that address and "/relay".
inline constexpr const char* OnlineServerAddressKey = "OnlineServerAddress";
inline constexpr const char* DefaultOnlineServerAddress = "ws://127.0.0.1:7480";

/// The network's constants. One instance is current at a time; the composition root installs the game's at start.
struct NetworkingSettings
{
    static const NetworkingSettings& Inst();
    static void Set(NetworkingSettings settings);

    /// Milliseconds a member of a started game stays in the room, inactive, after losing the connection.
    int NetPlayerTTL = 60000;
    /// Added to `NetPlayerTTL` for the window in which this machine tries to come back.
    int NetPlayerTTLGrace = 10000;
    /// Member time-to-live while a room is being set up with fewer than two players.
    int NetLobbyInitialTTL = 300000;
    /// Member time-to-live while a room with two or more players is being set up: a dropped member leaves at once.
    int NetLobbyTTL = 0;
    /// Seconds, sent with the game start. Nothing acts on it.
    int OnlineTurnTimeLimit = 60;
    int MaxOnlineTurnTimeLimit = 120;

    int NetPlayerTTLWithGrace() const { return NetPlayerTTL + NetPlayerTTLGrace; }
};
}
