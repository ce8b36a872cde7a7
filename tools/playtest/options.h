#pragma once

#include <QSize>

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

struct Options
{
    /// Throws `Sim::UsageError`. Gives nothing for `--help`.
    static std::optional<Options> Read(std::vector<std::string> words);
    static const char* Help();

    /// The command line that plays the game of that seed again.
    std::string ToRepeat(int seed) const;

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
};
}
