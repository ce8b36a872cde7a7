// Who fights a vampire that the hunters have met.

#include "actions/replies/combat_replies.h"
#include "ai/ai_delegate.h"
#include "controller/combat/combat_flow.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
/// Before save version 13 even a defeated hunter, or one in hospital, is drawn in.
bool CanFight(const Player& hunter, int saveVersion)
{
    return saveVersion < 13 || !(hunter.IsDefeated() || hunter.InHospital);
}

/// The first target fights alone.
struct VampireCombatEncounterEffect : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        if (co_await SetupCombatState(play))
            co_await RunCombat(play.State, play.Controller);
    }

    /// False, with nothing changed, when there is nobody to fight.
    virtual Task<bool> SetupCombatState(CardPlay play) const
    {
        if (play.Targets.empty() || !CanFight(play.Player(), play.SaveVersion()))
            co_return false;

        const auto vampire = play.Card.WithoutLocation().To<EncounterCardRef>("VampireCombatEncounterEffect");
        if (vampire.GetVampireCard(play.State) == nullptr)
            Fail("{} is no vampire to be fought", vampire.ToString());
        play.Combat().VampireInCombat = VampireEncounterCardRef(vampire.ID);
        play.State.AddPlayerToCombatState(play.Player(), play.SaveVersion());
        play.State.AddPlayerToCombatState(play.Morvane(), play.SaveVersion());
        co_return true;
    }
};

/// The other targets may join in, at the price of being delayed.
struct NewVampireCombatEncounterEffect final : VampireCombatEncounterEffect
{
    Task<bool> SetupCombatState(CardPlay play) const override
    {
        if (!co_await VampireCombatEncounterEffect::SetupCombatState(play))
            co_return false;

        for (const int seat : Seats(play.Targets.begin() + 1, play.Targets.end()))
        {
            if (CanFight(play.State.HunterAt(seat), play.SaveVersion()))
                co_await InviteToJoin(seat, play.State, play.Controller);
        }
        co_return true;
    }

    static Task<> InviteToJoin(int seat, GameState& state, GameController& controller)
    {
        co_await controller.Decide<BecomeDelayedJoinCombatAction>(
            seat, {
                      .human = [&](IUIDelegate& view) { return view.HunterChooseDelay(seat, /*forCombat*/ true); },
                      .computer = [&] { return AI::AIDelegate::HunterChoiceDelay(seat, true, state, controller); },
                      .declinesAsNobody = true,
                  });
    }
};
}

void AddVampireEncounters(TypeTable& table)
{
    table.AddByClassName<VampireCombatEncounterEffect, NewVampireCombatEncounterEffect>();
}
}
