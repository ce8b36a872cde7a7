/*
 * Plays a card's motion and runs a callback at its cue, which every timeline is checked for on
 * creation.
 */
#include "dialogs/combat/overlays/combat_card_animation.h"

namespace Crovask::Gameplay
{
namespace
{
constexpr char CombatCardCallback[] = "CombatCardCallback";
}

void CombatCardAnimationUI::OnCreated()
{
    for (const Engine::Timeline* timeline : _director->findChildren<Engine::Timeline*>())
        timeline->RequireCue(CombatCardCallback);
}

Task<> CombatCardAnimationUI::Play(std::function<Task<>()> callback)
{
    Task<> playing = _director->PlayAsync(motion());
    co_await _director->WaitForCue(CombatCardCallback);
    _landed = true;
    // The motion goes on meanwhile, so a slow callback prolongs the play but not the picture.
    if (callback)
        co_await callback();
    co_await std::move(playing);
}
}
