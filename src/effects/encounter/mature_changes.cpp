// What a maturing encounter does to the trail and to Morvane's own cards.

#include "actions/cards/event_card_actions.h"
#include "ai/ai_delegate.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"
#include "effects/encounter/placed_encounter.h"
#include "state/events/morvane_events.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
struct ClearHideoutsMatureEffect final : InstantCardEffect
{
    /// Counted from 1, the newest.
    std::vector<int> SpacesToClear;

    void Describe(Archive& archive) override { archive.Member("SpacesToClear", SpacesToClear); }

    void Apply(const CardPlay& play) const override
    {
        play.State.RemoveSpacesFromTrail(play.SaveVersion(), SpacesToClear);
        play.View().UpdateTrail();
    }
};

/// Discards the encounters that would have matured with this one.
struct ClearThisHideoutMatureEffect final : InstantCardEffect
{
    void Apply(const CardPlay& play) const override
    {
        const HideoutPtr hideout = play.State.EncounterState.MaturingHideout;
        if (!hideout)
            return;

        // Whoever matures this card discards it afterwards.
        const auto isOther = [&](EncounterCardRef encounter) { return encounter.ID != play.Card.ID; };
        play.State.EncounterCards.DiscardAddRange(Where(hideout->EncounterCards, isOther));
        hideout->EncounterCards.clear();
    }
};

/// Morvane takes back one of his discarded events, and the rest of them are shuffled into the deck.
struct HoaxMatureEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        const auto isHis = [&](EventCardRef event) { return event.Data(play.State).IsMorvaneCard(); };
        const std::vector<EventCardRef> events = Where(play.State.EventCards.Discard.Cards, isHis);
        if (events.empty())
            co_return co_await play.View().RunOkDialog("card_name_Hoax", "ui_no_morvane_event_cards");

        co_await play.Controller.Decide<ReceiveMorvaneEventCardFromDiscardAction>(
            MorvaneSeat,
            {
                .human = [&](IUIDelegate& view) { return view.MorvaneChooseEventCardFromDiscard(events); },
                .computer = [&] { return AI::AIDelegate::MorvaneHoaxEventCardChoice(events, play.Controller); },
                .isOffered = [&](const auto& answer) { return Contains(CardIdsOf(events), answer.EventCardID); },
            });

        RNGDebug::Log("HoaxMatureEffect::Resolve performing event cards ShuffleConditionalFromDiscardIntoDeck");
        play.State.EventCards.ShuffleConditionalFromDiscardIntoDeck(isHis, play.State.Random);
    }
};

/// The encounter stays face up before Morvane, and resolves its constant effects at each trigger, with no targets.
struct KeepCardFaceupMatureEffect final : InstantCardEffect
{
    EventPlayTriggers PlayTriggers = EventPlayTriggers::None;
    EffectList ConstantEffects;

    void Describe(Archive& archive) override
    {
        archive.Member("PlayTriggers", PlayTriggers);
        archive.Member("ConstantEffects", ConstantEffects);
    }

    void Apply(const CardPlay& play) const override
    {
        const auto placed = play.Card.To<EncounterAndLocationRef>("KeepCardFaceupMatureEffect");
        play.Morvane().MorvaneHand().AddNewFaceupCard(placed.Encounter(), ConstantEffects, PlayTriggers, play.State);
    }
};

/// Belongs among the constant effects of a face-up encounter.
struct RemoveFaceupCardMatureEffect final : InstantCardEffect
{
    void Apply(const CardPlay& play) const override
    {
        const auto encounter = play.Card.To<EncounterCardRef>("RemoveFaceupCardMatureEffect");
        play.Morvane().MorvaneHand().RemoveFaceupCard(encounter, play.State);
        play.State.EncounterCards.DiscardToFront(encounter);
    }
};

/// Shows where the encounter lay, which is where Morvane was a whole trail ago.
struct RevealLocationMatureEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        const LocationCardRef location = PlacedEncounter(play.Card).Location();
        if (!location.GetCard(play.State).Revealable())
            co_return;

        co_await play.View().RunRevealCardDialog(MorvaneSeat, location);
        // A power card names no node for the computer's hunters to make for.
        if (!location.GetPowerCard(play.State))
            play.State.UpdateLocationRevealedForAI(location.ID + 1,
                                                   play.State.Turn.DayNum - GameConfig::MAX_MORVANE_TRAIL_COUNT);
    }
};

struct VampireMatureStatisticsResolveEffect final : InstantCardEffect
{
    void Apply(const CardPlay& play) const override { MorvaneEvents::OnVampireMatured(play.Morvane()); }
};
}

void AddMatureChanges(TypeTable& table)
{
    table.AddByClassName<ClearHideoutsMatureEffect, ClearThisHideoutMatureEffect, HoaxMatureEffect,
                         KeepCardFaceupMatureEffect, RemoveFaceupCardMatureEffect, RevealLocationMatureEffect,
                         VampireMatureStatisticsResolveEffect>();
}
}
