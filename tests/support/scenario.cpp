/*
 * Plays a game from a script and, when it is done, replays its save to prove that the log alone
 * leads to the same state. `Take` and the turn helpers hand in actions, and `Settle` then steps
 * the game until it rests or asks something that the script cannot answer. Steps from outside the
 * log are kept with their log position, so that `ReplayUpTo` can run them again at the same point.
 * `Finish` reports unused answers, replays and drops the game, after which `Runner` and all that
 * goes through it refuse to work.
 */
#include "support/scenario.h"

#include "actions/morvane/morvane_phase_actions.h"
#include "actions/movement/placement_actions.h"
#include "actions/turn/turn_actions.h"
#include "controller/flow/turn_order.h"
#include "state/log_markers.h"
#include "state/sequences.h"
#include "support/fake_room.h"
#include "support/log_capture.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
namespace
{
GameConfig ConfigFor(const ScenarioOptions& options)
{
    GameConfig config;
    config.GameID = "scenario";
    config.Seed = options.Seed;
    config.AdvancedRules = options.Rules;
    config.GameType = options.Remote.empty() ? GameConfig::eGameType::Local : GameConfig::eGameType::Network;
    for (int seat = 0; seat < SeatCount; ++seat)
    {
        PlayerConfig& player = config.Players[seat];
        // The computer comes first: a seat listed in both `Computer` and `Remote` is an AI and
        // gets no `OnlineID`.
        player.Type = Contains(options.Computer, seat) ? PlayerType::AI : PlayerType::Human;
        player.LocalGamePlayerID = seat;
        player.AIDifficultyIndex = options.AIDifficultyIndex;
        if (!options.Remote.empty() && player.Type == PlayerType::Human)
            player.OnlineID = Contains(options.Remote, seat) ? FakeRoom::MemberAt(seat) : FakeRoom::LocalId;
    }
    return config;
}

std::unique_ptr<FakeRoom> RoomFor(const ScenarioOptions& options)
{
    if (options.Remote.empty())
        return nullptr;
    auto room = std::make_unique<FakeRoom>();
    for (const int seat : options.Remote)
    {
        // A departed seat keeps its `OnlineID` in the config but is missing from the room's
        // members.
        if (!Contains(options.Departed, seat))
            room->Players.insert(FakeRoom::MemberAt(seat));
    }
    if (!options.LeadsRoom)
        room->LeaderId = FakeRoom::MemberAt(options.Remote.front());
    return room;
}

// Has to be subscribed before `Run`, which sets the game up. The handler keeps a reference to the
// game, so the subscription must be dropped before that game is.
Subscription StartInPhase(TimePhase phase, const TestGame& game)
{
    return GameEvents::SetupComplete.Subscribe([phase, &game] { game.Runner.State().Turn.Phase = phase; });
}

int LastFreeCity(const GameState& state)
{
    const auto found = std::find_if(state.Nodes().rbegin(), state.Nodes().rend(), [&](const CVKNode& node) {
        return node.IsLand() && !node.Data().IsCastleMorvane() && !state.AreAnyHuntersAtLocation(node.MetaData);
    });
    Require(found != state.Nodes().rend(), "The map has no free city for Morvane");
    return found->ID;
}

bool AwaitsPhaseMarker(const GameState& state)
{
    return !state.Turn.IsMorvanePhase() && state.AllHuntersFinishedActions();
}
}

/// A step from outside the log, and the entry before which it ran.
struct Scenario::Interjection
{
    int Position;
    std::function<Task<>(GameState&, GameController&)> Step;

    void RunIn(GameControllerRunner& runner) const
    {
        // The task gets its own copy of `Step`, so it does not depend on this entry staying in
        // place in the list.
        runner.Interject([&runner, step = Step] { return step(runner.State(), runner.Controller()); });
    }
};

Scenario::Scenario(ScenarioOptions options)
    : _options(std::move(options)), _view(_options.View ? _options.View : &_ownView), _room(RoomFor(_options))
{
    // The game takes its services on construction, so the room has to be among them by then.
    _options.Services.Room = _room.get();
    _game = std::make_unique<TestGame>(Content(), *_view, _options.Services, _options.Seed, _options.HostFrame);
    _startingPhase = StartInPhase(_options.Phase, *_game);
    _game->Runner.Run({.Config = ConfigFor(_options), .SaveVersion = _options.SaveVersion});
    Settle();
    if (_options.PlacesPieces)
        PlacePieces();
}

Scenario::~Scenario()
{
    // A test that is already failing by an exception is left alone: a replay would only bury the
    // first fault. Below, faults become test failures, as no exception may leave a destructor.
    if (std::uncaught_exceptions() > 0)
        return;
    try
    {
        Finish();
    }
    catch (const std::exception& fault)
    {
        ADD_FAILURE() << "The scenario does not replay: " << fault.what();
    }
}

GameControllerRunner& Scenario::Runner() const
{
    Require(_game != nullptr, "The scenario is finished");
    return _game->Runner;
}

GameState& Scenario::State() const
{
    return Runner().State();
}

GameController& Scenario::Controller() const
{
    return Runner().Controller();
}

FakeRoom& Scenario::Room() const
{
    Require(_room != nullptr, "The scenario has no remote seat");
    return *_room;
}

const PersistentGameState& Scenario::Record() const
{
    return Runner().PersistentState();
}

bool Scenario::IsOver() const
{
    return Controller().GameOver;
}

int Scenario::AskedSeat() const
{
    const OpenQuestion* question = Controller().Road().CurrentQuestion();
    return question ? question->SeatIndex : NoSeat;
}

void Scenario::PlacePieces()
{
    while (State().IsSetupPhase())
    {
        // The city is looked up only when Morvane is asked, so it avoids the hunters who stand on
        // the map by then.
        if (const int seat = AskedSeat(); seat == MorvaneSeat)
            Answer(MorvanePlacementAction(seat, LastFreeCity(State())));
        else
            Answer(HunterPlacementAction(seat, Node(Controller().Setup().DefaultLocations.at(seat)->Name)));
    }
}

Scenario& Scenario::Take(ActionPtr action)
{
    // Goes in front of the answers already scripted, since it is meant for the question that is
    // open now. `Settle` below hands it over.
    if (Controller().Road().CurrentQuestion())
        _view->Script.push_front(std::move(action));
    // A story may set its scene with a turn that the rules would not give the seat in that position, such as a second
    // move of Morvane's: this machine runs it as a step from outside the flow.
    else if (IsTurnAction(*action) && (IsRemote(*action) || Controller().Road().RefusesAsTurn(*action).empty()))
        Submit(action);
    else
        Interject([action](GameState&, GameController& controller) { return controller.Road().Perform(action); });
    return Settle();
}

bool Scenario::IsRemote(const IGameAction& action) const
{
    const int seat = action.PlayerIdx;
    // An action without a seat belongs to the room's leader, so it is remote when this machine
    // does not lead.
    return _room && (seat == NoSeat ? !_room->IsLocalLeader() : Controller().IsRemotePlayer(seat));
}

void Scenario::Submit(const ActionPtr& action)
{
    Require(Runner().IsRunning(), "The game is over, and cannot take {}", action->ToString());
    const OpenQuestion* question = Controller().Road().CurrentQuestion();
    // An open question decides whose action this is, even if the action names another seat.
    const int seat = question ? question->SeatIndex : action->PlayerIdx;
    if (_room && (seat == NoSeat ? !_room->IsLocalLeader() : Controller().IsRemotePlayer(seat)))
    {
        // The next free index of the log: with 12 entries, numbered 0 to 11, the action becomes
        // 12.
        action->UID = Record().ActionLog.Size();
        // A computer's seat has no member of its own, so the leader sends its actions, as well as
        // those without a seat.
        const bool isLeaders = seat == NoSeat || State().PlayerAt(seat).IsAI();
        _room->Deliver(action, isLeaders ? _room->LeaderId : FakeRoom::MemberAt(seat));
    }
    else if (question && !question->IsAnsweredBy(*action))
    {
        // A wrong answer goes straight into the log, as it would stand in a forged save.
        Controller().Pipeline().EnqueueReceivedAction(action).Result();
    }
    else
    {
        Controller().EnqueueAction(action).Result();
    }
}

Scenario& Scenario::Interject(std::function<Task<>(GameState&, GameController&)> step)
{
    Require(Controller().Road().IsBetweenTurns() && Record().ActionLog.IsEmpty(),
            "The game is not between two turns; the seat being asked is {}", AskedSeat());
    // The step leaves its place in the log on record. One that ran at position 7 is run again when
    // a replay stands at position 7, before it goes further.
    _interjections.emplace_back(Record().ActionLog.LogPosition(), std::move(step)).RunIn(Runner());
    _game->ThrowIfFailed();
    return *this;
}

Scenario& Scenario::Settle()
{
    // The condition returns true to stop. The order of the checks matters: news still in the room
    // may change the state or answer the question, so it is played out first.
    _game->StepUntil([this] {
        if (_room && _room->HasNews())
            return false;
        if (const OpenQuestion* question = Controller().Road().CurrentQuestion())
            return !SupplyAnswer(*question);
        if (!IsAtRest() || Controller().EndGameCriteriaMet())
            return false;
        if (!AwaitsPhaseMarker(State()))
            return true;
        // Without the authority, this machine would wait for a marker from the room, so the
        // scenario plays the leader and sends it. With it, the game is just stepped on.
        if (!Controller().Seating().HasPhaseMarkerAuthority())
            Submit(std::make_shared<PhaseConcludedMarker>());
        return false;
    });
    return *this;
}

/// False when the question needs an answer that the script lacks.
bool Scenario::SupplyAnswer(const OpenQuestion& question)
{
    const int seat = question.SeatIndex;
    const int logSize = Record().ActionLog.Size();
    // The first look at a new log size only notes it, which gives the game one more step. If the
    // size goes from 5 to 6, the first call at 6 returns here and the second one deals with the
    // question.
    if (std::exchange(_promptedAt, logSize) != logSize)
        return true;
    if (question.Expected)
    {
        // The answer is already known, so the script is left untouched. It is sent from here only
        // if it is due from another machine.
        if (seat == NoSeat ? !Controller().Seating().HasPhaseMarkerAuthority() : Controller().IsRemotePlayer(seat))
            Submit(question.Expected);
        return true;
    }
    if (!IsScripted(seat))
        return true;
    if (_view->Script.empty())
        return false;
    // A view that reads the script finds the answer there itself, so it must stay in place.
    if (!_view->ReadsScript)
    {
        const ActionPtr answer = _view->Script.front();
        // Taken off before `Submit`, which can move the game on to the next question.
        _view->Script.pop_front();
        Submit(answer);
    }
    return true;
}

bool Scenario::IsAtRest() const
{
    return Controller().Road().IsBetweenTurns() && Record().ActionLog.IsEmpty() &&
           !Controller().Pipeline().HoldsAction();
}

bool Scenario::IsScripted(int seat) const
{
    // Remote seats count as scripted too, since no one else would play them.
    return !Controller().IsLocalAI(seat);
}

void Scenario::TakeTurn()
{
    Require(IsAtRest(), "Seat {} is asked for an answer that the script lacks", AskedSeat());
    const int seat = GetNextPlayerIdx(State(), Controller());
    if (!IsScripted(seat))
        PlayComputerAction();
    else if (seat == MorvaneSeat)
        PassMorvanesPhase();
    else
        Play(PassAction(seat));
}

Scenario& Scenario::StandMorvaneStill()
{
    if (State().PlayerFinishedActions(MorvaneSeat))
        return *this;
    // Read here because the step below is handed only the state.
    const int version = Controller().SaveVersion();
    return Arrange([version](GameState& state) {
        state.RecordPlayerAction(*std::make_shared<MorvanePassPhaseAction>(MorvaneSeat), version);
    });
}

void Scenario::PassMorvanesPhase()
{
    // The rules let him end his phase only once he has acted: a story that only goes through it has him stand still.
    StandMorvaneStill().Play(MorvanePassPhaseAction(MorvaneSeat));
}

Scenario& Scenario::PlayComputerAction()
{
    Require(!IsScripted(GetNextPlayerIdx(State(), Controller())), "It is not the computer's turn");
    const int logSize = Record().ActionLog.Size();
    // Stops at the first change of the log. `Settle` then plays out what follows from it.
    _game->StepUntil([&] { return Record().ActionLog.Size() != logSize; });
    return Settle();
}

Scenario& Scenario::PlayUntil(const std::function<bool()>& condition)
{
    // Turns a condition that stays false into a failure instead of an endless loop. If the game
    // ends first, the loop stops without complaint, so a caller who needs the condition has to
    // check it.
    constexpr int turnLimit = 20'000;
    for (int turn = 0; Runner().IsRunning() && !condition(); ++turn)
    {
        Require(turn < turnLimit, "The condition does not come true");
        TakeTurn();
    }
    return *this;
}

Scenario& Scenario::PassUntil(TimePhase phase)
{
    // Dawn and Dusk have no turns to stop at, and a question without a scripted answer is the test's to deal with.
    const Turn& turn = State().Turn;
    // A copy of the day and phase, while `turn` follows the game. Asked on day 2 for the phase
    // that is already running, it goes on to the same phase of day 3.
    const std::pair start(turn.DayNum, turn.Phase);
    return Settle().PlayUntil(
        [&] { return AskedSeat() != NoSeat || (turn.Phase == phase && std::pair(turn.DayNum, turn.Phase) != start); });
}

Scenario& Scenario::PlayToEnd()
{
    // The condition stays false, so only the end of the game stops it, or an error on the way.
    return PlayUntil([] { return false; });
}

Scenario& Scenario::StepFrames(int count)
{
    for (int frame = 0; frame < count; ++frame)
        _game->Step();
    return *this;
}

void Scenario::Finish()
{
    // A second call finds no game and does nothing, so a test may finish early and still leave the
    // rest to the destructor.
    if (_game && !_game->Runner.Failure())
    {
        for (const ActionPtr& answer : _view->Script)
            ADD_FAILURE() << "No question took the scripted answer " << answer->ToString();
        // The replay settles the game once more, and leftover answers must not be played into it
        // then.
        _view->Script.clear();
        if (!_options.HostFrame)
            Replay();
    }
    _game.reset();
}

void Scenario::ReplayUpTo(int position, TestGame& game) const
{
    GameControllerRunner& runner = game.Runner;
    const GameActionLog& log = runner.PersistentState().ActionLog;
    const DecisionRoad& road = runner.Controller().Road();
    auto next = _interjections.begin();
    game.StepUntil([&] {
        // A loop, as several steps may share one position; they run in the order in which they
        // were added. A step that leaves the game busy holds back the next until it is between
        // turns again.
        while (next != _interjections.end() && next->Position == log.LogPosition() && road.IsBetweenTurns())
            (next++)->RunIn(runner);
        return log.LogPosition() >= position && (road.IsBetweenTurns() || road.CurrentQuestion());
    });
    game.ThrowIfFailed();
}

Scenario& Scenario::ResumeAfter(int entries)
{
    Settle();
    // Goes through JSON, so the game resumes from what a save file would hold and not from live
    // objects.
    PersistentGameState save = PersistentGameState::FromJson(Record().ToJson());
    Require(entries >= 0 && entries <= save.ActionLog.Size(), "The log has only {} entries", save.ActionLog.Size());
    GameActionLog kept;
    for (int index = 0; index < entries; ++index)
    {
        const GameActionLog::ActionLogEntry& entry = save.ActionLog.Actions()[index];
        kept.Enqueue(entry.Action);
        // The old hashes go along, so that the load below can check each replayed entry against
        // them.
        kept.SetHash(index, entry.ResultingHash);
    }
    save.ActionLog = std::move(kept);
    // Resuming after 7 entries keeps a step at position 7, which ran once entries 0 to 6 were in,
    // and drops one at 8.
    std::erase_if(_interjections, [&](const Interjection& step) { return step.Position > entries; });

    // The subscription refers to the old game, so it goes first. The new game is made only after
    // the old one has let go of the view and the services.
    _startingPhase = {};
    _game.reset();
    _game = std::make_unique<TestGame>(Content(), *_view, _options.Services, _options.Seed, _options.HostFrame);
    _startingPhase = StartInPhase(_options.Phase, *_game);
    Runner().Run(std::move(save), {.HashMode = HashLoadMode::CheckEveryVersion});
    ReplayUpTo(entries, *_game);
    return Settle();
}

void Scenario::Replay()
{
    // Read before the game is stepped again: it was stopped from outside and not played to its
    // end.
    const bool wasQuit = !Runner().IsRunning() && !IsOver();
    // A paused game would not move on, and `Settle` has to bring it to rest.
    GameEvents::RequestGamePause(false);
    Settle();
    // Position, hash and save are all taken before the reset below, as they are read through the
    // game.
    const int finalPosition = Record().ActionLog.LogPosition();
    const std::uint32_t finalHash = State().GetHash();
    PersistentGameState save = PersistentGameState::FromJson(Record().ToJson());
    // The replay gets no room, so nobody could play the remote seats of a network game.
    save.Config.GameType = GameConfig::eGameType::Local;
    _startingPhase = {};
    _game.reset();

    // An error that the game logged has been dealt with once already.
    const LogCapture repeatedErrors(Log::Level::Error);
    TestGame replay(Content());
    GameControllerRunner& runner = replay.Runner;
    const Subscription startingPhase = StartInPhase(_options.Phase, replay);
    runner.Run(std::move(save), {.HashMode = HashLoadMode::CheckEveryVersion});

    ReplayUpTo(finalPosition, replay);
    const GameActionLog& log = runner.PersistentState().ActionLog;

    // Checked before the final state, because it names the first entry that went wrong.
    if (const auto index = runner.Controller().Pipeline().FirstHashMismatch())
        Fail("the hashes differ from entry {} on, {}", *index, log.Actions()[*index].Action->ToString());
    // A game that was quit may have stopped halfway through something, so only its entries are
    // compared.
    Require(wasQuit || runner.State().GetHash() == finalHash, "it ends in another state");
}
}
