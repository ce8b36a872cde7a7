/*
 * Declares the prompts in which Morvane decides for a hunter, as overrides of the view's topic.
 */
#pragma once

#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// What Morvane decides about a hunter, mostly in that hunter's own turn.
class PreyPrompts : public virtual ViewTopic
{
public:
    Task<> MorvaneChooseHunterResolveEffects(EncounterCardRef cardToResolve) override;
    // With optional set he may pick nobody; otherwise he must pick one.
    Task<> MorvaneChooseHunterResolveEffects(EncounterCardRef cardToResolve, PlayerList hunters,
                                             bool optional) override;
    // A task that ends without a move is not foreseen: there must be a place to go.
    Task<> MorvaneMoveHunter(int targetIdx, ConnectionType connectionType, int maxMovement, bool useRailTicket,
                             bool recordAction, std::optional<NodeList> allowedNodes) override;
    Task<> MorvaneChooseHunterBatsMovement(int targetIdx) override;
    // hospitalChoices must not be empty.
    Task<> MorvaneChooseHunterHospital(NodeList hospitalChoices, Player& player) override;
    Task<> MorvaneDiscardHunterCard(int targetIdx, std::vector<CardRef> choices) override;
    Task<> MorvaneChooseFogSkipCombat() override;
};
}
