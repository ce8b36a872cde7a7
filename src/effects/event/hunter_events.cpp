// Events that act on hunters: the one whose move or search opened the window, those just picked by a chooser, or the
// card's own player.

#include "actions/replies/choice_replies.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"
#include "effects/hunter_steps.h"
#include "state/events/player_events.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
// Both shield effects share this loop; `shield` picks the flag to set and the two keys pick the
// dialog. The strings are taken by value because the callers return the task without awaiting it,
// so a reference to their temporaries would dangle once they had returned.
Task<> ShieldPickedHunters(CardPlay play, bool Player::* shield, std::string titleKey, std::string descriptionKey)
{
    for (Player* hunter : co_await TakePickedHunters(play))
    {
        // Set before the dialog is awaited, so the protection already holds while the notice is on
        // screen.
        hunter->*shield = true;
        co_await play.View().RunOkDialog(titleKey, descriptionKey, "{player}", {NameKeyOf(*hunter)});
    }
}

struct BiteTargetHuntersEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        // The targets come from the event state, so no chooser has to run first. Each bite is
        // finished before the next hunter's begins.
        for (Player* hunter : play.State.EventState.GetEventEffectTargetPlayers())
            co_await hunter->Bite();
    }
};

struct DelayTargetHunterEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        for (Player* hunter : play.State.EventState.GetEventEffectTargetPlayers())
        {
            hunter->SetDelayed(true);
            co_await play.View().RunBecomeDelayedDialog(hunter->Seat);
        }
    }
};

struct PreventTargetHunterBiteEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        // `Run` is no coroutine here and hands back the helper's task. The helper takes the
        // selection, so a chooser must have run earlier on the card.
        return ShieldPickedHunters(play, &Player::BitePrevented, "ui_bite_prevented_title", "ui_bite_prevented");
    }
};

struct PreventTargetHunterFatalDamageEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        return ShieldPickedHunters(play, &Player::FatalDamagePrevented, "ui_fatal_damage_prevented_title",
                                   "ui_fatal_damage_prevented");
    }
};

// `PickedHunters` only peeks, and fails when no selection is waiting. An empty selection is valid
// and makes the loop do nothing.
struct RemoveBiteFromTargetsEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        // Saves replay this exact order: the selection stays unread, for a later step or for after the card.
        for (Player* hunter : PickedHunters(play))
        {
            co_await hunter->RemoveBite();
            co_await play.View().RunBiteRemovedDialog(*hunter);
        }
    }
};

/// For use before the combat board opens: the view is not told.
struct RemoveTargetsFromCombatEventEffect final : CardEffect
{
    static constexpr const char* REMOVE_KEY = "{playerNames}";

    Task<> Run(CardPlay play) const override
    {
        // Reads the answer itself instead of calling `TakePickedHunters`, so removals and names
        // follow the order of the answer: {3, 1} handles seat 3 first, where the helper would give
        // seat 1 first.
        const auto selection = co_await play.Controller.ReadAnswer<SelectEventCardPlayerTargetAction>();
        std::vector<std::string> names;
        for (const int seat : selection->TargetsIdx)
        {
            Player& leaver = play.State.PlayerAt(seat);
            // The combat list holds pointers, so `leaver` must be a reference to the player in the
            // state; the address of a copy would match nothing.
            RemoveFirst(play.Combat().PlayersInCombat, &leaver);
            names.push_back(NameKeyOf(leaver));
        }
        // One notice after the loop names all who left. It is also shown when the selection was
        // empty, with no names.
        co_await play.View().RunOkDialog("ui_remove_players_from_combat_title",
                                         "ui_remove_players_from_combat_description", REMOVE_KEY, names);
    }
};

// Needs no selection, and unlike the version for picked hunters it sets the flag without a dialog.
struct SelfPreventBiteEventEffect final : InstantCardEffect
{
    void Apply(const CardPlay& play) const override { play.Player().BitePrevented = true; }
};

struct SelfPreventFatalDamageEventEffect final : InstantCardEffect
{
    void Apply(const CardPlay& play) const override { play.Player().FatalDamagePrevented = true; }
};

struct DamageSelfEventEffect final : CardEffect
{
    int Damage = 0;

    void Describe(Archive& archive) override { archive.Member("Damage", Damage); }

    Task<> Run(CardPlay play) const override
    {
        Player& player = play.Player();
        // `TryToWound` has already shown the notice of prevention when it returns false, so
        // neither the damage dialog nor the event may follow.
        if (!co_await TryToWound(play, player, Damage))
            co_return;
        co_await play.View().RunDamagedDialog(player);
        // Raised after the dialog, and only for a wound that was dealt. It carries the amount from
        // the card data.
        PlayerEvents::OnSelfDamageDealt(player, Damage);
    }
};
}

void AddHunterEvents(TypeTable& table)
{
    table.AddByClassName<BiteTargetHuntersEventEffect, DelayTargetHunterEventEffect, PreventTargetHunterBiteEventEffect,
                         PreventTargetHunterFatalDamageEventEffect, RemoveBiteFromTargetsEventEffect,
                         RemoveTargetsFromCombatEventEffect, SelfPreventBiteEventEffect,
                         SelfPreventFatalDamageEventEffect, DamageSelfEventEffect>();
}
}
