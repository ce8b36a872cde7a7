#pragma once

#include "sim/simulation.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Crovask::Sim
{
/// The tally of a run of games, each of which is played, saved, read back and replayed.
class Batch
{
public:
    /// With a `saves` folder, each game is kept there as "<seed>.cvk", also one that went wrong.
    explicit Batch(const Core::GameSetupData& setup, std::optional<std::filesystem::path> saves = {})
        : _setup(setup), _saves(std::move(saves))
    {}

    /// Plays one more game. Says what went wrong with it, if anything did.
    std::optional<std::string> Play(const GameOptions& options);

    bool AllIsWell() const { return Stalled + Failed + ReplayMismatches == 0; }
    int Finished() const { return HunterWins + MorvaneWins; }
    /// Of the finished games; 0 without any.
    double MedianDays() const;
    /// One line.
    std::string ToJson() const;

    int Games = 0;
    int Stalled = 0;
    int Failed = 0;
    int ReplayMismatches = 0;
    int HunterWins = 0;
    int MorvaneWins = 0;
    std::int64_t Actions = 0;
    /// Neither counts the writing and reading of saves.
    double PlaySeconds = 0;
    double ReplaySeconds = 0;

private:
    std::optional<std::string> CheckReplay(const Outcome& played, const std::string& save);

    const Core::GameSetupData& _setup;
    std::optional<std::filesystem::path> _saves;
    std::vector<int> _days;
};
}
