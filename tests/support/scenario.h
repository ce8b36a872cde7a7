#pragma once

#include "cards/card_ref.h"
#include "cards/card_rules.h"
#include "controller/game_controller.h"
#include "controller/game_controller_runner.h"
#include "controller/log/persistent_game_state.h"
#include "state/game_state.h"
#include "state/map/token_type.h"
#include "support/scripted_view.h"

#include <concepts>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask
{
class GameContent;
}

namespace Crovask::Tests
{
using namespace Core;

class FakeRoom;
class Scenario;
class TestGame;

struct ScenarioOptions
{
    int Seed = 1;
    int SaveVersion = PersistentGameState::CurrentSaveVersion;
    AdvancedRules Rules{};
    /// The phase that follows the set-up.
    TimePhase Phase = TimePhase::Day;
    /// Seats that the computer plays. All others are scripted.
    Seats Computer{};
    /// Scripted seats on other machines. Their actions and answers come through a fake room.
    Seats Remote{};
    /// Remote seats whose member left the room before the game began.
    Seats Departed{};
    /// Online: this machine leads the room. Otherwise the first remote seat's machine does, and sends the markers.
    bool LeadsRoom = true;
    int AIDifficultyIndex = 0;
    /// Scripted hunters start on their default locations, and a scripted Morvane on the last city of the map that is
    /// free of them. Without this, the scenario begins at the first placement.
    bool PlacesPieces = true;
    /// Empty for the test content.
    std::filesystem::path Content{};
    /// A view of the test's own, which must be declared before the scenario.
    ScriptedView* View = nullptr;
    /// A save writer, observers and the like. The scenario supplies the chance, the host and the room.
    GameServices Services{};
    /// Steps a screen, on whose scheduler the game then runs. Such a game is not replayed: the screen would hear it.
    std::function<void()> HostFrame{};
};

/// One seat of a scenario. The arranging calls chain.
class Character
{
public:
    Character(Scenario& game, int seat) : _game(game), _seat(seat) {}

    /// For Morvane the place also becomes his whole trail.
    Character& StartsAt(std::string_view location);
    Character& Wounded(int damage);
    Character& WithHealth(int health);
    Character& Bitten(int bites = 1);
    Character& EmptyHanded();
    Character& Change(std::function<void(Player&)> change);
    Character& Holds(std::string_view card);
    /// Puts an item, event, rail ticket or encounter into the hand, from its deck or else newly made. Gives its ID.
    int Give(std::string_view card);

    int Health() const;
    int StartingHealth() const;
    int Bites() const;
    /// The name of the location.
    std::string Location() const;
    bool Has(std::string_view card) const;

    Player& operator*() const;
    Player* operator->() const { return &**this; }

private:
    Scenario& _game;
    int _seat;
};

/// A real game, from its runner down, that a test arranges and plays step by step.
///
/// When the scenario ends, its log is written as a save, read back and replayed, and every hash is compared. So change
/// the state only through the scenario, and let the functions given to `Arrange` and `Run` capture by value: they run
/// again in that replay. A failure of the game's flow is thrown from the call that met it, and ends the scenario.
class Scenario
{
public:
    explicit Scenario(ScenarioOptions options = {});
    ~Scenario();

    // Looking.

    const GameContent& Content() const;
    GameState& State() const;
    GameController& Controller() const;
    ScriptedView& View() const { return *_view; }
    GameControllerRunner& Runner() const;
    FakeRoom& Room() const;
    const PersistentGameState& Record() const;
    Character Hunter(int seat) { return {*this, seat}; }
    Character Morvane() { return {*this, MorvaneSeat}; }
    /// The node ID of a location.
    int Node(std::string_view location) const;
    /// The first item, event, rail ticket, encounter, combat, power or location card of that name.
    CardRef Card(std::string_view name) const;
    bool IsOver() const;

    /// The seat whose answer the game is waiting for, or `NoSeat`.
    int AskedSeat() const;

    /// The log's entries of one class, oldest first.
    template <typename Action>
    std::vector<std::shared_ptr<Action>> Logged() const
    {
        std::vector<std::shared_ptr<Action>> found;
        for (const auto& entry : Record().ActionLog.Actions())
        {
            if (auto action = std::dynamic_pointer_cast<Action>(entry.Action))
                found.push_back(std::move(action));
        }
        return found;
    }

    // Arranging, between two turns.

    Scenario& Arrange(std::function<void(GameState&)> change);
    /// Morvane's trail, newest first and without encounters. He stands on the first.
    Scenario& Trail(std::vector<std::string> locations);
    /// Adds a lair without encounters.
    Scenario& Lair(std::string_view location);
    /// Lays an encounter on the trail space or lair of a location. Gives its ID, as do the next two.
    int PlaceEncounter(std::string_view location, std::string_view card);
    int PutOnTopOfDeck(std::string_view card);
    int PutAtBottomOfDeck(std::string_view card);
    Scenario& PlaceToken(TokenType type, std::string_view location, int ownerSeat = MorvaneSeat);
    Scenario& Influence(int influence);
    /// Morvane has taken his action of the phase where he stands, so that he may end it.
    Scenario& StandMorvaneStill();

    // Playing. Each call returns when the game is between two turns, is over, or asks a scripted seat for an answer
    // that the script lacks. Computer seats always answer questions, but take turns only where it says so.

    /// Takes an action, and gives the answers to the questions that follow in order. The action may also be one that
    /// is normally an answer.
    template <typename Action, typename... Answers>
    Scenario& Play(Action action, Answers... answers)
    {
        Script(std::move(answers)...);
        return Take(Share(std::move(action)));
    }

    /// Answers the open question, and those that follow. Answers left over at the end fail the test.
    template <typename... Answers>
    Scenario& Answer(Answers... answers)
    {
        Script(std::move(answers)...);
        return Settle();
    }

    /// Runs any step of the rules, such as a combat or a bite, as if the flow had come to it.
    template <typename... Answers>
    Scenario& Run(std::function<Task<>(GameState&, GameController&)> step, Answers... answers)
    {
        Script(std::move(answers)...);
        return Interject(std::move(step)).Settle();
    }

    template <std::derived_from<ICardResolveEffect> Effect, typename... Answers>
    Scenario& Resolve(Effect effect, Seats targets, CardRef card, Answers... answers)
    {
        return Run([targets, card, kept = std::make_shared<Effect>(std::move(effect))](
                       GameState& state,
                       GameController& controller) { return kept->Resolve(targets, card, state, controller); },
                   std::move(answers)...);
    }

    /// Plays on to the next turn of a Day, Night or Morvane's phase: scripted seats pass, the computer takes its turns.
    template <typename... Answers>
    Scenario& AdvanceTo(TimePhase phase, Answers... answers)
    {
        Script(std::move(answers)...);
        return PassUntil(phase);
    }

    /// The computer takes one turn action.
    Scenario& PlayComputerAction();
    /// Scripted seats pass and the computer takes its turns until, between two turns, the condition holds.
    Scenario& PlayUntil(const std::function<bool()>& condition);
    Scenario& PlayToEnd();

    /// Lets frames go by with no scripted seat doing anything.
    Scenario& StepFrames(int count = 1);

    /// Ends the scenario with the replay, as the destructor does otherwise.
    void Finish();

    /// Puts the game away as a save that holds only the first `entries` entries of its log, as one written in the
    /// middle of a step would, and plays on from that save. The steps that the scenario ran by then run again where
    /// they ran, so a step that logged more than the save kept finishes live.
    Scenario& ResumeAfter(int entries);

private:
    struct Interjection;

    static ActionPtr Share(ActionPtr action) { return action; }

    template <std::derived_from<IGameAction> Action>
    static ActionPtr Share(Action action)
    {
        return std::make_shared<Action>(std::move(action));
    }

    template <typename... Answers>
    void Script(Answers... answers)
    {
        (_view->Script.push_back(Share(std::move(answers))), ...);
    }

    Scenario& Take(ActionPtr action);
    Scenario& Interject(std::function<Task<>(GameState&, GameController&)> step);
    /// The action's seat is played on another machine, or its marker written there.
    bool IsRemote(const IGameAction& action) const;
    Scenario& PassUntil(TimePhase phase);
    Scenario& Settle();
    bool SupplyAnswer(const OpenQuestion& question);
    void Submit(const ActionPtr& action);
    void PlacePieces();
    bool IsAtRest() const;
    bool IsScripted(int seat) const;
    void TakeTurn();
    void PassMorvanesPhase();
    void Replay();
    void ReplayUpTo(int position, TestGame& game) const;

    ScenarioOptions _options;
    ScriptedView _ownView;
    ScriptedView* _view;
    std::vector<Interjection> _interjections;
    std::unique_ptr<FakeRoom> _room;
    std::unique_ptr<TestGame> _game;
    Subscription _startingPhase;
    /// The size of the log when a question was last given a frame to show its prompt.
    int _promptedAt = -1;
};
}
