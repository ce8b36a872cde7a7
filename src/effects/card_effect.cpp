/*
 * Adapts the general card interfaces to effects that want a single `CardPlay`: each `Resolve` or
 * `ConditionsMet` packs its four arguments and hands them to the one virtual method that a step
 * implements.
 */
#include "effects/card_effect.h"

namespace Crovask::Core::Cards::ResolveEffects
{
Player& CardPlay::OnlyPlayer(std::string_view complaint) const
{
    // An empty target list passes this check too; it only refuses two or more.
    Require<std::invalid_argument>(Targets.size() <= 1, "{}", complaint);
    return Player();
}

Task<> CardEffect::Resolve(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const
{
    return Run({std::move(targets), cardRef, state, controller});
}

Task<> InstantCardEffect::Resolve(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const
{
    // `Apply` has finished before the temporary `CardPlay` is destroyed, which is why it may take
    // it by reference, while `Run` takes it by value.
    Apply({std::move(targets), cardRef, state, controller});
    co_return;
}

Task<bool> CardPlayCondition::ConditionsMet(Seats targets, CardRef cardRef, GameState& state,
                                            GameController& controller) const
{
    return Task<bool>::FromResult(Holds({std::move(targets), cardRef, state, controller}));
}

std::string NameKeyOf(const Player& player)
{
    return player.CharacterSheetData().CharacterNameLocalisationKey;
}

int PicksAvailable(int wanted, std::size_t candidates)
{
    // Three wanted from two candidates gives 2, and a negative wish gives 0.
    return std::clamp(wanted, 0, static_cast<int>(candidates));
}

Seats SeatsOf(const PlayerList& players)
{
    return Select(players, &Player::Seat);
}
}
