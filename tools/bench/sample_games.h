#pragma once

// The games that are measured. They are played on the shipped content, and are the same in every run.

#include "sim/simulation.h"

#include <vector>

namespace Crovask::Bench
{
inline constexpr int LongGameActions = 2'000;

const Core::GameSetupData& ShippedSetup();

/// A whole computer game. Every other seed has all the optional rules.
Sim::Outcome PlaySample(int seed);
const std::vector<Core::PersistentGameState>& SampleGames();

/// A game of a little over `LongGameActions`, which stands at a hunter's turn.
const Core::PersistentGameState& LongGame();

/// The game as it stood when a hunter was about to move, the last time within that many actions; failing
/// that, the whole game.
Core::PersistentGameState AtHuntersTurn(Core::PersistentGameState game, int actions);

/// Fails unless the whole log replays to its hashes.
void Replay(Core::PersistentGameState game, const Sim::ReplayPlan& plan = {});
}
