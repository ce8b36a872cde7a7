#pragma once

#include <QSize>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::Playtest
{
/// The sides that people play.
enum class Humans
{
    Hunters,
    Morvane,
    Both,
};

enum class Device
{
    Mouse,
    Touch,
    Pad,
};

/// As the command line says it.
const char* NameOf(Device device);

/// One machine of an online game, as the playtest that started it tells it.
struct Member
{
    int Index = 0;
    /// Where the machines leave word for each other, and each its report.
    std::filesystem::path Meeting;
    /// The server, or the fault proxy in front of it.
    std::string Relay;
    /// The name of the open room, or the file in which the first machine leaves its private room's key.
    std::string Room;
    /// The machine's data folder, which outlives the machine when it may be killed and started again on it.
    std::optional<std::filesystem::path> Data;
    /// This is the machine started again on its data folder after it was killed in the game: it goes back to its
    /// game from the title screen.
    bool Revived = false;
};

struct Options
{
    /// Throws `Sim::UsageError`. Gives nothing for `--help`.
    static std::optional<Options> Read(std::vector<std::string> words);
    static const char* Help();

    /// The command line that plays the game of that seed again.
    std::string ToRepeat(std::int64_t seed) const;

    int Games = 1;
    int Seed = 1;
    Humans Sides = Humans::Hunters;
    Device Input = Device::Mouse;
    QSize Size{1600, 900};
    /// Visit each section of the profile before the first game.
    bool Profile = false;
    std::optional<int> Days;
    std::optional<std::filesystem::path> Shots;
    bool Verbose = false;
    /// Plays every lesson, from the title screen to its end, in place of games.
    bool Tutorial = false;
    /// An online game on that many machines; none for a game on this machine.
    int Online = 0;
    /// Where the machines meet; a crovask-server of the playtest's own when not said.
    std::optional<std::string> Server;
    /// How many of the machines reach the server through the fault proxy.
    int Faults = 1;
    /// Stops the playtest's own server in the middle of each game, and in some games starts it again.
    bool StopServer = false;
    /// Kills one machine in the middle of each game, and in some games starts it again on its data folder.
    bool KillClient = false;
    /// Set when this process is one machine of an online game.
    std::optional<Member> AsMember;
};
}
