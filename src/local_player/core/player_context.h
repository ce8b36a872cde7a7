#pragma once

#include "controller/game_controller.h"
#include "dialogs/cards/card_list.h"
#include "game_screen/events/ui_events.h"
#include "runtime/task_scope.h"
#include "state/game_state.h"

#include <functional>
#include <memory>

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::Gameplay
{
class CardUI;
class CombatBoardUI;
class Confirmations;
class GameDialogs;
class GameHud;
class HotSeat;
class MapPicks;
class MapView;

/// The parts of the game scene, and the services, that the local player's interface works with.
struct GameWidgets
{
    MapView& Map;
    GameHud& Hud;
    CardUI& Hand;
    GameDialogs& Dialogs;
    CombatBoardUI& CombatBoard;
    const ILocalisationService& Texts;
    const App::IPlayerPrefs& Preferences;
};

/// A look at a hand, while it is open: whose hand, and the cards that it shows.
struct HandLook
{
    int Seat = NoSeat;
    CardList Cards;
};

/// What every topic of the local player's interface shares: the game, the screen, and the few helpers with a memory.
class PlayerContext : public GameWidgets
{
public:
    explicit PlayerContext(const GameWidgets& widgets);
    ~PlayerContext();

    void Mount(GameController& controller) { _controller = &controller; }
    bool IsMounted() const { return _controller != nullptr; }

    /// Both throw before the mount.
    GameController& Controller() const;
    GameState& State() const { return Controller().State(); }

    /// The flow stands between two turn actions with nothing in hand, so one may be logged now.
    bool AwaitsTurnAction() const;
    /// The local human for whose answer the rules wait, or `NoSeat`.
    int AskedSeat() const;

    /// This machine's room is gone for good and the player is being told: the game goes on nowhere, whatever the
    /// rules still wait for, and the screen says so.
    void MarkRoomLost() { _roomLost = true; }
    bool IsRoomLost() const { return _roomLost; }

    /// Who is viewed, who holds the device, and the hand-overs between them.
    HotSeat& Seat() const { return *_hotSeat; }
    MapPicks& Picks() const { return *_picks; }
    Confirmations& Confirm() const { return *_confirmations; }

    std::string Text(const std::string& key, const LocaleParams& values = {}) const;
    /// The texts of the keys, as one list. A number stands for itself.
    std::string ListOf(const std::vector<std::string>& keys) const;
    std::string NameOf(const ILocalisedObject& object) const;
    /// "{player}", filled with the name of the seat's character.
    LocaleParam PlayerParam(SeatRef seat) const;

    /// Puts an answer or a turn action into the log. A veto drops it without a word.
    template <std::derived_from<IGameAction> Action>
    Task<> Enqueue(Action action) const
    {
        co_await Controller().EnqueueAction(std::move(action));
    }

    /// The look at a hand that came last, so that it can follow that hand; null once it has ended.
    std::shared_ptr<HandLook> OpenHandLook;

    /// Starts something that a person, not the rules, has asked for. Until it ends the action bars stay away; a failure
    /// is logged.
    void Run(const std::function<Task<>()>& start);
    /// The same for a caller that waits for it.
    Task<> Track(std::function<Task<>()> start);
    bool IsBusy() const { return _activities > 0; }
    /// Unwinds all that `Run` has started.
    void Stop() { _tasks.Cancel(); }

private:
    GameController* _controller = nullptr;
    std::unique_ptr<HotSeat> _hotSeat;
    std::unique_ptr<MapPicks> _picks;
    std::unique_ptr<Confirmations> _confirmations;
    int _activities = 0;
    bool _roomLost = false;
    TaskScope _tasks;
};
}
