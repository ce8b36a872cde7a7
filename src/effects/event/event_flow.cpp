// Steps that shape how an event card unfolds, and what becomes of it afterwards.

#include "cards/in_play/in_play_tracker.h"
#include "controller/combat/combat_round.h"
#include "controller/flow/card_windows.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
/// Lets each seat in turn answer the card with one of its own.
struct CheckPlayTriggerEventEffect final : CardEffect
{
    // The same trigger both filters the seats and frames the question put to them.
    EventPlayTriggers PlayTrigger = EventPlayTriggers::None;

    void Describe(Archive& archive) override { archive.Member("PlayTrigger", PlayTrigger); }

    Task<> Run(CardPlay play) const override
    {
        for (Player& player : play.State.Players)
        {
            // Tested when the seat's turn comes, not for all seats up front. What an earlier
            // seat's answer changed is therefore taken into account, and a seat without a usable
            // card is never asked.
            if (!HasUsableCard(player, PlayTrigger, play.State, play.Controller))
                continue;
            co_await play.Controller.Decide(
                player.Seat,
                OptionalCardQuestion(player.Seat, PlayTrigger, /*multiChoice*/ false, play.State, play.Controller));
        }
    }
};

/// Turns a shared device to the card's player, so that he sees the steps that follow.
struct PassToCardPlayerEventEffect final : CardEffect
{
    bool PassControl = true;
    bool EnableActionButtons = true;

    void Describe(Archive& archive) override
    {
        archive.Member("PassControl", PassControl);
        archive.Member("EnableActionButtons", EnableActionButtons);
    }

    Task<> Run(CardPlay play) const override
    {
        // The wait comes first, so whether the seat is a local human is asked only once it has
        // ended. For a computer or a remote player nothing is switched.
        if (co_await play.Controller.IsGameLoaded() && play.Controller.IsLocalHuman(play.Seat()))
            co_await play.View().SwitchToPlayer(play.Seat(), PassControl, EnableActionButtons,
                                                /*triggerAutoActions*/ true);
    }
};

// The new choice falls to the player of this card. The combat round code does all the work, and
// its task is handed straight back for the caller to await.
struct ChooseNewCombatCardEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        return HunterChooseNewCombatCard(play.Player(), play.State, play.Controller);
    }
};

// The side is read from the card's own data, not from who played it. The seat matters only for a
// hunter ally; a Morvane ally is added without one.
struct PlayAsAllyEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        const auto ally = play.Card.To<EventCardRef>("PlayAsAllyEventEffect");
        return ally.Data(play.State).IsHunterCard() ? play.State.AddHunterAlly(play.Seat(), ally, play.View())
                                                    : play.State.AddMorvaneAlly(ally, play.View());
    }
};

// With both flags false this does nothing. With both set, the hunters' ally goes first, and that
// removal is finished before Morvane's begins.
struct RemoveAllyEventEffect final : CardEffect
{
    bool RemoveHunterAlly = false;
    bool RemoveMorvaneAlly = false;

    void Describe(Archive& archive) override
    {
        archive.Member("RemoveHunterAlly", RemoveHunterAlly);
        archive.Member("RemoveMorvaneAlly", RemoveMorvaneAlly);
    }

    Task<> Run(CardPlay play) const override
    {
        if (RemoveHunterAlly)
            co_await play.State.RemoveHunterAlly(play.View());
        if (RemoveMorvaneAlly)
            co_await play.State.RemoveMorvaneAlly(play.View());
    }
};

/// The card stays in play for as long as its tracker says.
struct SetSelfInPlayStateEventEffect final : CardEffect
{
    // Owned by the effect and used as a recipe: each run has it create a tracker for the card and
    // seat at hand.
    std::unique_ptr<CardInPlayTrackerParams> TrackerParams;

    // Has to be a required record, because Run dereferences the pointer without a test.
    void Describe(Archive& archive) override { RequiredRecord(archive, "TrackerParams", TrackerParams); }

    Task<> Run(CardPlay play) const override
    {
        const auto event = play.Card.To<EventCardRef>("SetSelfInPlayStateEventEffect");
        // Tracking starts before the dialog is opened, so the card already counts as in play while
        // the message is on screen.
        event.GetCard(play.State)
            .StartInPlayTracking(TrackerParams->CreateInPlayTracker(play.State, event, play.Seat()));
        return play.View().RunOkDialog(play.CardNameKey(), "ui_card_in_play_msg", "{card}", {play.CardNameKey()});
    }
};
}

void AddEventFlow(TypeTable& table)
{
    table.AddByClassName<CheckPlayTriggerEventEffect, PassToCardPlayerEventEffect, ChooseNewCombatCardEventEffect,
                         PlayAsAllyEventEffect, RemoveAllyEventEffect, SetSelfInPlayStateEventEffect>();
}
}
