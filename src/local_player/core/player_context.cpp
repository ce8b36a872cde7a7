/*
 * Holds the mounted game and the helpers that the topics share, and tells whether the rules now
 * want a turn action or an answer. Questions about the game go through `Controller`, which throws
 * before the mount. What a person starts goes through `Run` or `Track`, and both feed the one
 * count that `IsBusy` reads.
 */
#include "local_player/core/player_context.h"

#include "controller/log/action_pipeline.h"
#include "controller/remote/remote_play.h"
#include "local_player/core/confirmations.h"
#include "local_player/core/hot_seat.h"
#include "local_player/movement/map_picks.h"
#include "runtime/scope_exit.h"
#include "state/sequences.h"

#include <fmt/format.h>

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
    // May be null; then there is no remote confirmation to wait for.
    const RemotePlay* remote = controller.Remote();
    return controller.Road().IsBetweenTurns() && pipeline.ActionLog().IsEmpty() && !pipeline.HoldsAction() &&
           !State().Preloading && !controller.EndGameCriteriaMet() && !(remote && remote->AwaitsConfirmation());
}

int PlayerContext::AskedSeat() const
{
    const OpenQuestion* question = Controller().Road().CurrentQuestion();
    return question && question->Human && Controller().IsLocalHuman(question->SeatIndex) ? question->SeatIndex : NoSeat;
}

std::string PlayerContext::Text(const std::string& key, const LocaleParams& values) const
{
    return Texts.GetText(key, values);
}

std::string PlayerContext::ListOf(const std::vector<std::string>& keys) const
{
    const auto texts = Select(keys, [this](const std::string& key) {
        // A key of digits alone is kept, so "12" stays "12", while "3a" is looked up like other
        // keys.
        return key.find_first_not_of("0123456789") == std::string::npos ? key : Text(key);
    });
    return fmt::to_string(fmt::join(texts, Text("list_seperator")));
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

// Takes `start` by value, so that its captures live in this coroutine's frame for as long as the
// task made from it runs.
Task<> PlayerContext::Track(std::function<Task<>()> start)
{
    // A count and not a flag, since activities may overlap: with two running, the first to end
    // leaves 1 and `IsBusy` still holds. The scope exit counts down after a failure too.
    ++_activities;
    const ScopeExit done([this] { --_activities; });
    co_await start();
}
}
