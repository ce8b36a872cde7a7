/*
 * Plays the computer's games for the benchmarks, and cuts and checks their action logs. The
 * samples come straight from consecutive seeds. The long game grows from such a game by taking
 * back its ending and playing on, again and again, until it can be cut at a hunter's turn. The
 * setup, the samples and the long game are each made at first use and then kept in statics.
 */
#include "bench/sample_games.h"

#include "actions/debug/debug_actions.h"
#include "actions/morvane/morvane_phase_actions.h"
#include "actions/movement/move_action.h"
#include "app/platform/application.h"
#include "content/game_content.h"
#include "controller/question.h"

#include <algorithm>

namespace Crovask::Bench
{
using namespace Core;

namespace
{
constexpr int SampleCount = 40;
constexpr int MostSeedsTried = 50;
constexpr int ReprievesOfEachSeed = 100;
/// In actions; a day or two of play.
constexpr int Rewind = 40;

int Length(const PersistentGameState& game)
{
    return game.ActionLog.Size();
}

/// Takes back the ending, wipes out Morvane's influence and the hunters' despair, and lets the computer try again.
PersistentGameState PlayOnAfterReprieve(const PersistentGameState& ended, int actionsTakenBack)
{
    // With 500 actions logged and 40 taken back, the cut falls at the last hunter's turn at or
    // before 460. If there is none, the whole game comes back, and the test of lengths keeps a
    // finished log from being added to.
    PersistentGameState game = AtHuntersTurn(ended, Length(ended) - actionsTakenBack);
    if (Length(game) == Length(ended))
        return game;
    game.ActionLog.Enqueue(std::make_shared<UpdateInfluenceAction>(-GameConfig::MAX_INFLUENCE));
    game.ActionLog.Enqueue(std::make_shared<UpdateDespairAction>(-GameConfig::MAX_DESPAIR));
    Sim::Outcome outcome = Sim::ReplayGame(ShippedSetup(), std::move(game), {.Finish = true});
    Require(outcome.IsFinished(), "A reprieved game does not finish. {}", outcome.Problem);
    return std::move(outcome.Record);
}

/// The computer's own games are a quarter of this length.
PersistentGameState PlayLongGame()
{
    for (int seed = 1; seed <= MostSeedsTried; ++seed)
    {
        PersistentGameState game = PlaySample(seed).Record;
        for (int reprieve = 0; reprieve < ReprievesOfEachSeed; ++reprieve)
        {
            // A retry can end sooner than the game it began from, so the longer of the two is
            // kept. The distance taken back cycles through 40, 80, 120, 160 and 200 actions.
            game = std::ranges::max(game, PlayOnAfterReprieve(game, Rewind * (1 + reprieve % 5)), {}, Length);
            // The search starts 80 actions past the 2,000; a turn found at 2,000 or earlier is
            // refused, and the next reprieve follows.
            PersistentGameState cut = AtHuntersTurn(game, LongGameActions + 2 * Rewind);
            if (Length(cut) > LongGameActions)
                return cut;
        }
    }
    Fail("No game lasts {} actions", LongGameActions);
}
}

const GameSetupData& ShippedSetup()
{
    static const GameContent content(App::Application::Current().AssetFolder / "rules");
    return content.Setup();
}

Sim::Outcome PlaySample(int seed)
{
    Sim::Outcome game =
        Sim::PlayGame(ShippedSetup(), {.Seed = seed, .Rules = seed % 2 == 0 ? Sim::AllOptionalRules : AdvancedRules{}});
    Require(game.IsFinished(), "Seed {} does not finish. {}", seed, game.Problem);
    return game;
}

const std::vector<PersistentGameState>& SampleGames()
{
    static std::vector<PersistentGameState> games;
    while (games.size() < SampleCount)
        games.push_back(PlaySample(static_cast<int>(games.size()) + 1).Record);
    return games;
}

const PersistentGameState& LongGame()
{
    static const PersistentGameState game = PlayLongGame();
    return game;
}

PersistentGameState AtHuntersTurn(PersistentGameState game, int actions)
{
    // A move that follows the end of Morvane's phase is a turn, and not the answer to a card.
    const auto& entries = game.ActionLog.Actions();
    const auto isDawn = [&](int index) {
        return IsA<MorvanePassPhaseAction>(*entries[index - 1].Action) && IsA<MoveByRoad>(*entries[index].Action);
    };
    // The entry at `cut` is the hunter's move and is dropped, so the log keeps `cut` actions and
    // ends with Morvane's pass. An empty log gives -1 here and is returned unchanged.
    int cut = std::min(actions, Length(game) - 1);
    while (cut > 0 && !isDawn(cut))
        --cut;
    if (cut <= 0)
        return game;

    PostmortemActionLog soFar;
    soFar.SetActions({entries.begin(), entries.begin() + cut});
    game.ActionLog = soFar;
    return game;
}

void Replay(PersistentGameState game, const Sim::ReplayPlan& plan)
{
    const Sim::Outcome replayed = Sim::ReplayGame(ShippedSetup(), std::move(game), plan);
    // A log that stops in mid-game passes, as the long game's does; a mismatch fails either way.
    Require(!replayed.FirstMismatch && (replayed.IsFinished() || replayed.End == Sim::Ending::LogRanOut),
            "A game does not replay. {}", replayed.Problem);
}
}
