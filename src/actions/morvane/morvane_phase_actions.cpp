#include "actions/morvane/morvane_phase_actions.h"

#include "actions/shared/checks.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/game_state.h"

namespace Crovask::Core::GameActions
{
namespace
{
/// With powers in play, Morvane's location need not be the newest space, nor on the trail at all.
Task<> KeepOnlyCurrentLocation(GameState& state, GameController& controller)
{
    const HideoutPtr current = state.TryGetHideout(state.MorvanePlayer().RequireLocation().MetaData);
    if (current)
        co_await current->RevealLocationCard(controller);

    std::vector<int> others;
    for (int position = 1; const HideoutPtr& space : state.LocationTrail)
    {
        if (space != current)
            others.push_back(position);
        ++position;
    }
    state.RemoveSpacesFromTrail(controller.SaveVersion(), others);
}

Task<> KeepOnlyNewestSpace(GameState& state, GameController& controller)
{
    if (!state.LocationTrail.empty())
    {
        const HideoutPtr newest = state.LocationTrail.front();
        co_await newest->RevealLocationCard(controller);
    }

    // Saves of versions 13 to 17 replay this: a second space stays, and the rest go by the rules of version 2.
    if (const int version = controller.SaveVersion(); version >= 13 && version <= 17)
        state.RemoveSpacesFromTrail(2, {3, 4, 5, 6});
    else
        state.RemoveSpacesFromTrail(version, {2, 3, 4, 5, 6});
}
}

Task<> MorvanePassPhaseAction::Execute(GameState&, GameController& controller)
{
    // When a save ends with this entry, it is the live view that must hear of it.
    co_await controller.IsGameLoaded();
    co_await controller.UIDelegate().MorvaneFinishedPhase();
}

void MorvanePassPhaseAction::Validate(const GameState&) const
{
    RequireMorvane(PlayerIdx);
}

Task<> MorvaneTakePenalty::Execute(GameState& state, GameController& controller)
{
    if (state.Config.AdvancedRules.PowerCardsConfig != AdvancedRules::PowerCards::None)
        co_await KeepOnlyCurrentLocation(state, controller);
    else
        co_await KeepOnlyNewestSpace(state, controller);
    controller.UIDelegate().UpdateTrail();

    constexpr int damage = GameConfig::MORVANE_ERROR_DAMAGE_PENALTY;
    co_await controller.UIDelegate().RunOkDialog("character_name_morvane", "morvane_error_damage_penalty", "{n}",
                                                 {std::to_string(damage)});
    co_await state.MorvanePlayer().TakeDamage(damage);
    co_await controller.UIDelegate().MorvanePenaltyComplete();
}

void MorvaneTakePenalty::Validate(const GameState&) const
{
    RequireMorvane(PlayerIdx);
}
}
