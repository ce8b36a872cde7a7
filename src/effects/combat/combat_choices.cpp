// Steps of combat cards that put an answer into the log.

#include "actions/replies/combat_replies.h"
#include "ai/ai_delegate.h"
#include "controller/flow/card_windows.h"
#include "controller/view_events.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"
#include "effects/hunter_steps.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
using AI::AIDelegate;

// Takes the item by value, because callers may pass one that lies in the very collection that
// `RemoveItemCard` changes. The combat forgets the item before the discard begins.
Task<> DiscardCombatItem(const CardPlay& play, Player& hunter, ItemCardRef item)
{
    play.Combat().RemoveItemCard(item, hunter);
    return DiscardItem(hunter.Seat, item, play.Controller);
}

struct DiscardEngagedHunterCardCombatEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        Player* hunter = play.Combat().EngagedHunter;
        // The hunter is dereferenced only once a chosen item has been found for him; otherwise the
        // step does nothing.
        if (const ItemCardRef* chosen = play.Combat().HunterChosenCards.Find(hunter))
            co_await DiscardCombatItem(play, *hunter, *chosen);
    }
};

// Discards the card being resolved, which must therefore be an item card, from the combat and from
// its one player.
struct DiscardSelfCombatEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        Player& hunter = play.OnlyPlayer("Passed in too many hunters");
        co_await DiscardCombatItem(play, hunter, play.Card.To<ItemCardRef>("DiscardSelfCombatEffect"));
    }
};

/// The hunter who has just fired may follow up with an item.
struct CheckPostGunResolveCombatEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        // The seat is copied into the test because `Run` is no coroutine here: `play` is gone when
        // it returns, while the returned task may still use the test.
        const auto isShooter = [seat = play.Seat()](const Player& player) { return player.Seat == seat; };
        return CheckPlayableCards(ItemPlayTriggers::PostGunResolve, play.State, play.Controller,
                                  {.multiChoice = false, .admits = isShooter});
    }
};

/// Morvane takes a card of his choice from his combat deck, unless it is empty.
struct PlottingSelectCombatCardCombatEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        const auto& deck = play.State.MorvaneCombatCards.Deck;
        // With no card to pick, nobody is asked and no answer is performed.
        if (deck.IsEmpty())
            co_return;

        // Only the start event depends on this check; the choice below is made either way.
        if (co_await play.Controller.IsGameLoaded())
            CombatEvents::OnPlottingSelectionStarted();
        co_await play.Controller.Decide<PlottingSelectCardAction>(
            MorvaneSeat,
            {
                .human = [](IUIDelegate& view) { return view.PlottingSelectCombatCard(); },
                .computer = [&] { return AIDelegate::MorvaneChoosePlottingCard(play.State, play.Controller); },
                .isOffered = [&](const auto& answer) { return deck.Find(answer.ChosenCardID).has_value(); },
            });
    }
};

/// Picks the hunters whom the card's later steps hit.
struct SelectHunterTargetsCombatEffect final : CardEffect
{
    int MinSelection = 0;
    int MaxSelection = 0;
    /// Afterwards the engaged hunter turns back to face his opponent.
    bool EngagedFaceMorvane = true;

    void Describe(Archive& archive) override
    {
        archive.Member("MinSelection", MinSelection);
        archive.Member("MaxSelection", MaxSelection);
        archive.Member("EngagedFaceMorvane", EngagedFaceMorvane);
    }

    Task<> Run(CardPlay play) const override
    {
        const int seat = play.Seat();
        const PlayerList& combatants = play.Combat().PlayersInCombat;
        // The choosers are handed everyone in `PlayersInCombat`, but a reply is checked against
        // these hunters' seats alone.
        const Seats hunters = Select(play.Combat().Hunters(), &Player::Seat);
        const int most = PicksAvailable(MaxSelection, hunters.size());
        // With no hunters in the combat, or a maximum of zero, an empty selection is still
        // performed, so the log receives an answer although nobody was asked.
        if (most == 0)
            co_return co_await play.Controller.Perform(SelectCombatCardEffectTargetAction{seat, {}});

        co_await play.Controller.Decide<SelectCombatCardEffectTargetAction>(
            seat,
            {
                .human =
                    [&](IUIDelegate& view) {
                        // The minimum is lowered to what can be had: with a minimum of 2, a
                        // maximum of 3 and one hunter, `most` is 1 and so is the minimum.
                        return view.ChooseCardEffectTargets(seat, std::min(MinSelection, most), most, combatants,
                                                            EngagedFaceMorvane);
                    },
                .computer =
                    [&] { return AIDelegate::ChooseCombatCardEffectTargets(seat, most, combatants, play.Controller); },
                .isOffered = [&](const auto& answer) { return IsPickFrom(answer.TargetsIdx, hunters, most); },
            });
    }
};
}

void AddCombatChoices(TypeTable& table)
{
    // These types are hidden in the unnamed namespace, so a new step here can be used by cards
    // only once it is listed. The table goes by class name, which makes renaming a type a change
    // to the name it is found under.
    table.AddByClassName<DiscardEngagedHunterCardCombatEffect, DiscardSelfCombatEffect, CheckPostGunResolveCombatEffect,
                         PlottingSelectCombatCardCombatEffect, SelectHunterTargetsCombatEffect>();
}
}
