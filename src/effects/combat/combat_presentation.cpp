// Steps that only drive the combat board. A replay shows none of this, so the game must not depend on it.

#include "controller/null_ui_delegate.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"
#include "runtime/completion_source.h"
#include "runtime/scheduler.h"
#include "runtime/scope_exit.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
struct PlayCombatAnimationCombatEffect final : CardEffect
{
    enum class PlayMode
    {
        AwaitFull,
        /// The card goes on while the animation plays.
        FireAndForget,
        /// The card goes on when both the animation and the `SimultaneousResolveEffects` are done.
        SimultaneousResolveEffects,
    };

    /// A name that only the view understands.
    std::string AnimationObject;
    /// Resolved at the animation's trigger point, and never in a replay. May be null.
    std::unique_ptr<IUICardResolveEffect> UICallbackEffect;
    PlayMode AnimationPlayMode = PlayMode::AwaitFull;
    EffectList SimultaneousResolveEffects;

    void Describe(Archive& archive) override
    {
        archive.Member("AnimationObject", AnimationObject);
        archive.Member("UICallbackEffect", UICallbackEffect);
        archive.Member("AnimationPlayMode", AnimationPlayMode);
        archive.Member("SimultaneousResolveEffects", SimultaneousResolveEffects);
    }

    Task<> Run(CardPlay play) const override
    {
        co_await NextFrame();
        // The view of a replay ends each animation as it starts, so only the effects are left to run.
        if (&play.View() == &NullUIDelegate::Instance())
        {
            if (AnimationPlayMode == PlayMode::SimultaneousResolveEffects)
                co_await ResolveAll(SimultaneousResolveEffects, play.Targets, play.Card, play.State, play.Controller);
            co_return;
        }
        switch (AnimationPlayMode)
        {
        case PlayMode::AwaitFull: co_await Animate(play, nullptr); break;
        case PlayMode::FireAndForget: Animate(play, nullptr).Forget(); break;
        case PlayMode::SimultaneousResolveEffects: co_await AnimateWhileResolving(play); break;
        }
    }

    Task<> AnimateWhileResolving(CardPlay play) const
    {
        const auto end = std::make_shared<CompletionSource<bool>>();
        Animate(play, end).Forget();
        co_await ResolveAll(SimultaneousResolveEffects, play.Targets, play.Card, play.State, play.Controller);
        co_await end->Wait();
    }

    Task<> Animate(CardPlay play, std::shared_ptr<CompletionSource<bool>> end) const
    {
        // An animation that fails must not leave the card waiting for its end.
        const ScopeExit release([&] {
            if (end)
                end->Complete(false);
        });
        const auto atTriggerPoint = [this, play] {
            return UICallbackEffect ? play.Resolve(*UICallbackEffect) : Task<>::Completed();
        };
        co_await play.View().PlayCombatCardAnimation(play.Player(), atTriggerPoint, AnimationObject, end);
    }
};

struct UpdateCombatVisualsCombatEffect final : IUICardResolveEffect
{
    CombatVisualsUpdateMode VisualsUpdateMode = CombatVisualsUpdateMode::All;

    void Describe(Archive& archive) override { archive.Member("VisualsUpdateMode", VisualsUpdateMode); }

    Task<> Resolve(Seats, CardRef, GameState& state, GameController& controller) const override
    {
        return controller.UIDelegate().UpdatePlayerCombatInfo(state.CombatState.PlayersInCombat, VisualsUpdateMode);
    }
};
}

void AddCombatPresentation(TypeTable& table)
{
    table.AddByClassName<PlayCombatAnimationCombatEffect, UpdateCombatVisualsCombatEffect>();
}
}
