#include "local_player/core/player_context.h"

#include "controller/log/action_pipeline.h"
#include "controller/remote/remote_play.h"
#include "local_player/core/confirmations.h"
#include "local_player/core/hot_seat.h"
#include "local_player/movement/map_picks.h"
#include "runtime/scope_exit.h"

namespace Crovask::Gameplay
{
PlayerContext::PlayerContext(const GameWidgets& widgets)
    : GameWidgets(widgets),
      _hotSeat(std::make_unique<HotSeat>(*this)),
      _picks(std::make_unique<MapPicks>(*this)),
      _confirmations(std::make_unique<Confirmations>(*this))
{}

PlayerContext::~PlayerContext() = default;

GameController& PlayerContext::Controller() const
{
    Require(IsMounted(), "No game has been mounted");
    return *_controller;
}

bool PlayerContext::AwaitsTurnAction() const
{
    const GameController& controller = Controller();
    const ActionPipeline& pipeline = controller.Pipeline();
    const RemotePlay* remote = controller.Remote();
    return controller.Road().IsBetweenTurns() && pipeline.ActionLog().IsEmpty() && !pipeline.HoldsAction() &&
           !State().Preloading && !controller.EndGameCriteriaMet() && !(remote && remote->AwaitsConfirmation());
}

std::string PlayerContext::Text(const std::string& key, const LocaleParams& values) const
{
    return Texts.GetText(key, values);
}

std::string PlayerContext::NameOf(const ILocalisedObject& object) const
{
    return object.GetName(Texts, State());
}

LocaleParam PlayerContext::PlayerParam(SeatRef seat) const
{
    return {"{player}", NameOf(State().PlayerAt(seat.Index))};
}

void PlayerContext::Run(const std::function<Task<>()>& start)
{
    _tasks.Run([&] { Track(start).Forget(); });
}

Task<> PlayerContext::Track(std::function<Task<>()> start)
{
    ++_activities;
    const ScopeExit done([this] { --_activities; });
    co_await start();
}
}
