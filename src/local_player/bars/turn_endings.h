#pragma once

#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// The rules' word that a turn action is over. The bars follow the game by themselves, so most of these only have the
/// seals look again at who acts next.
class TurnEndings : public virtual ViewTopic
{
public:
    Task<> MoveActionComplete(int, bool) override { return RefreshSeals(); }
    Task<> ReserveRailTicketComplete(int) override { return RefreshSeals(); }
    Task<> SupplyActionComplete(int) override { return RefreshSeals(); }
    Task<> SearchActionComplete(int) override { return RefreshSeals(); }
    Task<> TradeActionComplete(int, int) override { return RefreshSeals(); }
    Task<> UndelayActionComplete(int) override { return RefreshSeals(); }
    Task<> AmbushComplete(int) override { return RefreshSeals(); }
    Task<> PostFreeEventCardResolve(Player&) override { return RefreshSeals(); }
    Task<> MorvanePenaltyComplete() override { return RefreshSeals(); }
    Task<> MorvaneFinishedPhase() override { return RefreshSeals(); }

    Task<> RestActionComplete(int idx) override;
    Task<> PassAction(int idx) override;

private:
    static Task<> RefreshSeals();
};
}
