#pragma once

#include "cards/card_fwd.h"
#include "runtime/event.h"
#include "runtime/task.h"

namespace Crovask::Gameplay
{
using namespace Core;

/// What the HUD and the cards ask of the local player's interface, which lives a floor above them.
class ILocalPlayer
{
public:
    virtual ~ILocalPlayer() = default;

    /// Turns the screen to that seat.
    virtual Task<> OnSealPressed(int playerIdx) = 0;
    virtual Task<> RunViewCharacterDialog(Player& player) = 0;
    /// Shows that seat's hand, opened at the card.
    virtual Task<> RunViewHandDialog(int playerIdx, const ICard* centreCard) = 0;
    /// Who is expected to act next.
    virtual PlayerList GetNextPlayers() const = 0;
    /// Whether the person who holds the device may see that seat's secrets.
    virtual bool HolderMaySeeHand(int /*playerIdx*/) const { return true; }
};

/// The game that the scene shows, for as long as this object lives. Whoever mounts the view makes one, and ends it
/// before the game is freed.
class SceneGame
{
public:
    /// A game has just become the scene's.
    static inline Event<> Mounted;

    SceneGame(GameState& state, GameController& controller, ILocalPlayer* localPlayer = nullptr);
    SceneGame(const SceneGame&) = delete;
    SceneGame& operator=(const SceneGame&) = delete;
    ~SceneGame();

    /// False in the menus, and while a save is being replayed.
    static bool IsMounted();

    /// Both throw when there is no game.
    static GameState& State();
    static GameController& Controller();
    /// Null when nobody plays on this screen.
    static ILocalPlayer* LocalPlayer();

    /// Whether the person at the screen may see Morvane's secrets: it is his turn here, or nobody else plays here.
    static bool IsViewedByMorvane();

private:
    static const SceneGame& Current();

    GameState& _state;
    GameController& _controller;
    ILocalPlayer* _localPlayer;
};
}
