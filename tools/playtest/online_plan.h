#pragma once

#include <QString>

#include <string>
#include <vector>

namespace Crovask::Playtest
{
/// How the machines of one online game meet, from its seed: every machine works it out alike.
struct RoomPlan
{
    static RoomPlan For(int seed, int members);

    /// The room is made by "New Private Room" and joined by its key, or else opened and joined from the lobby's list.
    bool IsPrivate = false;
    /// The others come in by an invitation to the private room: each makes an account, and becomes the first
    /// machine's friend, before the room is made.
    bool ByInvitation = false;
    /// The seats that each machine claims; the seats of none are the computer's.
    std::vector<std::vector<int>> Seats;
    /// The optional rules that the leader turns, by their keys.
    std::vector<QString> Rules;
    /// Which machines say something in the chat.
    std::vector<bool> Talks;
    /// The machine whose server address starts wrong, as a newcomer's might: he meets the failure, and mends the
    /// address in the settings before he goes on. None when -1.
    int Misdirected = -1;

    int HumanSeats() const;
};

/// A room of its own for one run on a server that others may share. The player names that it gives every machine
/// pass the game's name rule, which a random number read as letters could break.
std::string RoomName(int seed, int members);

/// Each machine's player, unlike those of other runs on the same server.
QString PlayerName(const std::string& room, int index);
}
