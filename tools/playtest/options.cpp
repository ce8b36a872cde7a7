/*
 * Turns the command line into one Options value and turns such a value back into the words that
 * repeat a game. Reading goes in two steps: each option is first taken and held to its own range,
 * then the options are checked against each other, and a line that fails either step ends in a
 * UsageError. The word lists are shared by both directions, so what reading accepts is also what
 * gets printed. The usage text stands apart from the checks and has to be kept in step with them
 * by hand.
 */
#include "playtest/options.h"

#include "runtime/error.h"
#include "sim/arguments.h"

#include <QStringList>
#include <QUrl>

#include <array>

namespace Crovask::Playtest
{
namespace
{
using Words = std::array<std::string_view, 3>;

// A word's position is the value of its enumerator, in both directions, so the order here must
// follow the enum's. The first word is also what an absent option means.
constexpr Words HumansWords{"hunters", "morvane", "both"};
constexpr Words DeviceWords{"mouse", "touch", "pad"};
// Bounds the seed as well as the number of games: the last seed of a run is at most 1,000,000,000
// + 999,999,999 = 1,999,999,999, which still fits a 32-bit int.
constexpr int Most = 1'000'000'000;

// Finds the given word in the list and casts its position to the enum: "touch" is at 1 among the
// devices and becomes the Device of value 1. The match is exact, capitals included. With nothing
// given, the first word is looked up instead, so the result is never empty.
template <typename Choice>
Choice ReadChoice(const std::optional<std::string>& given, std::string_view name, const Words& words)
{
    const auto word = std::ranges::find(words, given.value_or(std::string(words.front())));
    // Must come before the cast: an unknown word leaves the iterator at the end, which would
    // become 3, a value that has no word.
    Require<Sim::UsageError>(word != words.end(), "{} takes {}", name, fmt::join(words, ", "));
    return static_cast<Choice>(word - words.begin());
}

// Reads WIDTHxHEIGHT. A side that is missing or not a number becomes 0, so it needs no check of
// its own: "1600" reads as 1600 by 0 and falls to the range check below.
QSize ReadSize(const std::string& text)
{
    const QStringList sides = QString::fromStdString(text).split('x');
    const QSize size(sides.value(0).toInt(), sides.value(1).toInt());
    // Clamping leaves a size unchanged only when it is within the range: 1600x900 comes back
    // equal, while 600x900 comes back as 640x900 and is refused. The count of sides turns away
    // "1600x900x2", whose first two numbers alone would pass.
    Require<Sim::UsageError>(sides.size() == 2 && size == size.expandedTo({640, 360}).boundedTo({7680, 4320}),
                             "--size takes a size from 640x360 to 7680x4320");
    return size;
}
}

// The pointer may be kept and used as a C string, since the view covers a whole string literal,
// which ends in a null and lives as long as the program.
const char* NameOf(Device device)
{
    return DeviceWords.at(static_cast<size_t>(device)).data();
}

// The ranges and defaults in this text are written out by hand. A change to a limit or a check in
// Read needs the same change here.
const char* Options::Help()
{
    return R"(Usage: crovask-playtest [options]

Starts the game offscreen, on a virtual clock and in a data folder of its own, and plays from the title screen to the
results by input events alone. It cancels, presses twice, looks around, pauses, and now and then quits and resumes.

  --games N        how many games to play, 1 to 1,000,000,000 (1)
  --seed S         that of the first game, 0 to 1,000,000,000; the next has S + 1. It fixes the rules, the cards and
                   every press (1)
  --humans SIDES   hunters, morvane or both (hunters); online, each machine plays the seats it takes in the room
  --input DEVICE   mouse, touch or pad (mouse)
  --size WxH       the window, in pixels (1600x900)
  --days N         break each game off after N days (1 to 1,000,000,000); it is checked all the same, but does
                   not count as finished
  --shots DIR      keep a picture of each distinct screen and dialog, and name the texts that are cut short there;
                   online, each machine's go to machine-N, and those of one started again to machine-N-again
  --profile        first visit every section of the player's profile: against a crovask-server of its own, where he
                   makes an account, and again once that server has stopped
  --verbose        print every press
  --tutorial       play every lesson instead, from the title screen to its end, doing what its notes say; the tally
                   counts lessons as games
  --online N       play online games instead, on N machines (2 to 5) of this one, each with its own window and data
                   folder, from the title screen through the lobby and a room to the results. The first machine makes
                   the room, the others join it, take seats, and play them; the logs must agree on every machine.
                   By the seed, the others come in from the list, by the room's key, or by an invitation once they
                   have made accounts and become the first's friends; and one machine may start with a server
                   address where nobody answers, which it mends in the settings
  --server ADDR    with --online, meet through the crovask-server at ws://HOST:PORT rather than one of its own
  --faults K       with --online, how many machines reach the server through a proxy that delays, stalls and cuts
                   their connections once the game is under way; never the first, who leads, so at most N - 1 (1)
  --stop-server    with --online, stop the playtest's own server in the middle of each game, with SIGTERM or, by
                   the seed, by killing it, and in some games start it again on the same port and data folder, while
                   the machines still try to come back to a server that was killed. Every machine must then say that
                   the game is over and go back to the title screen, alike, and none may play on alone; one that
                   still tries when the server is back, without the room, must be told at once
  --kill-client    with --online, kill one machine other than the first in the middle of each game, and in some
                   games start it again on its data folder within the time that the room keeps its seat. The others
                   must play the game to its end, and the machine started again must be back in its own seats. On
                   its way back, once its line has failed, the title must say that it reconnects.
                   With --stop-server too, each game has both faults, each at its own moment, whichever comes first:
                   the machine may be killed, or started again, while the server is down. Where the server has
                   stopped, the machine started again ends as the others do: back in its seats if the room is still
                   there, or told on the title screen that the game has gone. A fault that the game ended before is
                   said so.

Online, a game with faults fails too when the machines that are still there end it differently.

A game fails when nothing that can be pressed leads on ("stuck"); when a hidden card or piece is shown to the wrong
holder ("leaks"); on a raw text key, a QML warning, a logged error, a control that is offered but lies outside the
window, or a lesson's note that stands over what it points at or what its step offers on the map, or points at what
never shows ("errors"); or when its save does not replay
("replay_mismatches"). Each fault is reported with the last presses, a picture and the save, which go to the folder of
--shots or else to playtest/ in the build folder.

The last line is a tally in JSON. Each figure counts games: games, finished, told_at_title (those that every machine
still there left by the notice that the game was over), server_stops, server_restarts (a server started again while
some machine was still in the game; one that came back after every machine had been told or had finished is not
counted), machines_killed, machines_revived, and one figure for each fault above and uneven_endings (the machines
still there ended the game differently, one was told late or never, or a machine started again was not back in its
seats).

Exit code: 0 when all is well, 1 after a fault, 2 for a command line that cannot be used.
)";
}

// Returns nothing only when help is asked for; a line that cannot be used throws instead.
std::optional<Options> Options::Read(std::vector<std::string> words)
{
    Sim::Arguments arguments(std::move(words));
    // Asked before the other options are read, so "--help --games 0" still leads to the help and
    // not to a complaint about the games.
    if (arguments.TakeFlag("--help"))
        return std::nullopt;

    Options options;
    options.Games = arguments.TakeNumber("--games", 1, Most).value_or(options.Games);
    options.Seed = arguments.TakeNumber("--seed", 0, Most).value_or(options.Seed);
    // Kept as given, because ReadChoice makes the same value of an absent option and of "hunters",
    // and a check below has to tell the two apart.
    const std::optional<std::string> sides = arguments.TakeText("--humans");
    options.Sides = ReadChoice<Humans>(sides, "--humans", HumansWords);
    options.Input = ReadChoice<Device>(arguments.TakeText("--input"), "--input", DeviceWords);
    if (const auto size = arguments.TakeText("--size"))
        options.Size = ReadSize(*size);
    // Stays empty when not given, which is different from any number: the smallest limit that can
    // be given is 1.
    options.Days = arguments.TakeNumber("--days", 1, Most);
    options.Shots = arguments.TakeText("--shots");
    options.Verbose = arguments.TakeFlag("--verbose");
    options.Tutorial = arguments.TakeFlag("--tutorial");
    options.Profile = arguments.TakeFlag("--profile");
    // 0 stands for a game on one machine. A given number is at least 2, so the checks below can
    // use the field as a yes or no.
    options.Online = arguments.TakeNumber("--online", 2, 5).value_or(0);
    options.Server = arguments.TakeText("--server");
    // The 5 is only a first bound; the one that depends on the number of machines is checked
    // further down, once both numbers are known.
    options.Faults = arguments.TakeNumber("--faults", 0, 5).value_or(options.Faults);
    options.StopServer = arguments.TakeFlag("--stop-server");
    options.KillClient = arguments.TakeFlag("--kill-client");
    Require<Sim::UsageError>(options.Online || !options.Server, "--server goes with --online");
    // Looks at whether the option was given, not at its value, so even "--humans hunters" is
    // refused online.
    Require<Sim::UsageError>(!options.Online || !sides,
                             "--humans goes with a game on one machine: online, each machine plays the seats it takes");
    Require<Sim::UsageError>(options.Online || !(options.StopServer || options.KillClient),
                             "--stop-server and --kill-client go with --online");
    // Another's server is not the playtest's to stop.
    Require<Sim::UsageError>(!options.StopServer || !options.Server, "--stop-server stops only a server of its own");
    Require<Sim::UsageError>(!options.Online || !options.Tutorial, "--online and --tutorial do not go together");
    // The first machine leads and never goes through the proxy.
    Require<Sim::UsageError>(!options.Online || options.Faults < options.Online,
                             "--faults takes at most one machine fewer than --online");
    if (options.Server)
    {
        // A missing port reads as -1, so asking for more than 0 refuses that as well as port 0. A
        // slash after the port already counts as a path and is refused too.
        const QUrl server(QString::fromStdString(*options.Server), QUrl::StrictMode);
        Require<Sim::UsageError>(server.isValid() && server.scheme() == "ws" && !server.host().isEmpty() &&
                                     server.port() > 0 && server.path().isEmpty() && !server.hasQuery() &&
                                     !server.hasFragment() && server.userInfo().isEmpty(),
                                 "--server takes an address ws://HOST:PORT");
    }
    // What the playtest tells each machine of its online game.
    if (const auto index = arguments.TakeNumber("--member", 0, 4))
        options.AsMember = Member{.Index = *index,
                                  .Meeting = arguments.TakeText("--meeting").value_or(""),
                                  .Relay = arguments.TakeText("--relay").value_or(""),
                                  .Room = arguments.TakeText("--room").value_or(""),
                                  .Data = arguments.TakeText("--data"),
                                  .Revived = arguments.TakeFlag("--revived")};
    // Has to follow every other read, since whatever has not been taken by now is an error. The
    // words that go with --member are taken only when it is there, so "--meeting" on its own ends
    // here.
    arguments.RequireNoneLeft();
    return options;
}

// Gives the options that repeat one game, without the program's name or --games, so that a single
// game is played. An option that changes how a game runs must be added here to be repeated.
std::string Options::ToRepeat(std::int64_t seed) const
{
    // A machine of an online game is repeated by repeating the whole game.
    if (AsMember)
        seed = Seed;
    // Online, --humans is left out because Read would refuse it, and --faults is written even when
    // 0, because leaving it out would bring back the default. Seed 7 with mouse and 1600x900 gives
    // "--seed 7 --humans hunters --input mouse --size 1600x900", or on three machines "--seed 7
    // --input mouse --size 1600x900 --online 3 --faults 1".
    return fmt::format("--seed {}{} --input {} --size {}x{}{}{}", seed,
                       Online ? "" : fmt::format(" --humans {}", HumansWords.at(static_cast<size_t>(Sides))),
                       DeviceWords.at(static_cast<size_t>(Input)), Size.width(), Size.height(),
                       Tutorial ? " --tutorial" : "",
                       Online ? fmt::format(" --online {} --faults {}{}{}{}", Online, Faults,
                                            Server ? " --server " + *Server : std::string(),
                                            StopServer ? " --stop-server" : "", KillClient ? " --kill-client" : "")
                              : "");
}
}
