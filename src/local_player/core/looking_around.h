#pragma once

#include "game_screen/events/scene_game.h"

namespace Crovask::Gameplay
{
class PlayerContext;

/// Answers the seals, portraits and cards through which a player looks at the game. None of it logs an action.
class LookingAround final : public ILocalPlayer
{
public:
    LookingAround(PlayerContext& context, IUIDelegate& view) : _context(context), _view(view) {}

    Task<> OnSealPressed(int playerIdx) override;
    Task<> RunViewCharacterDialog(Player& player) override;
    Task<> RunViewHandDialog(int playerIdx, const ICard* centreCard) override;
    PlayerList GetNextPlayers() const override;
    bool HolderMaySeeHand(int playerIdx) const override;

private:
    PlayerContext& _context;
    IUIDelegate& _view;
};
}
