// The influence and despair tracks.

#include "state/game_state.h"

namespace Crovask::Core
{
namespace
{
/// Clamps the step and not the sum, which an amount from a save could overflow.
int MoveAlongTrack(int position, int amount, int top)
{
    return position + std::clamp(amount, -position, top - position);
}
}

void GameState::ChangeInfluence(int amount)
{
    Influence = MoveAlongTrack(Influence, amount, GameConfig::MAX_INFLUENCE);
    OnInfluenceChanged.Raise(Influence);
}

Task<> GameState::ChangeDespair(int amount)
{
    Despair = MoveAlongTrack(Despair, amount, GameConfig::MAX_DESPAIR);
    if (Config.AdvancedRules.RumourTokens)
        RumourTokenPoolCount += std::max(amount, 0);
    return OnDespairChanged.Raise(Despair);
}
}
