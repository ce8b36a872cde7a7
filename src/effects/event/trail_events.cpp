// Events that lay encounters on Morvane's trail, take them back, or turn its cards face up. Card data counts the
// spaces from 1, the newest.

#include "actions/morvane/trail_actions.h"
#include "effects/board_steps.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
/// Null when the trail is shorter.
HideoutPtr SpaceNumbered(int space, const GameState& state)
{
    // On a trail of 4, space 1 is index 0 and space 4 is index 3, while 0 and 5 give null.
    // `std::ssize` is signed, so a negative number is not turned into a huge one by the
    // comparison.
    return space >= 1 && space <= std::ssize(state.LocationTrail) ? state.LocationTrail[space - 1] : nullptr;
}

/// Nothing happens when the hideout is not on the trail, or Morvane holds no encounter.
Task<> PlaceEncounter(CardPlay play, HideoutPtr hideout)
{
    // The position is looked up at the moment of placing, from the hideout itself. A null from
    // `SpaceNumbered` is not on the trail either, and ends here.
    const int position = IndexOf(play.State.LocationTrail, hideout);
    if (position >= 0)
        co_await AskToPlaceEncounter(position, /*isLair*/ false, play.State, play.Controller);
}

struct PlaceEncounterOnTrailEventEffect final : CardEffect
{
    int TrailSpace = 0;

    void Describe(Archive& archive) override { archive.Member("TrailSpace", TrailSpace); }
    Task<> Run(CardPlay play) const override { return PlaceEncounter(play, SpaceNumbered(TrailSpace, play.State)); }
};

struct PlaceEncounterOnTrailTargetsEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        // The picked spaces are held as hideouts, not positions, so a change to the trail during
        // one placement cannot make the next one land on the wrong space.
        for (const HideoutPtr& space : co_await TakePickedTrailSpaces(play))
            co_await PlaceEncounter(play, space);
    }
};

/// Morvane takes back the encounter that a search has just turned up. Outside a search nothing happens.
struct ReturnTargetEncounterCardEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        // Both values are consumed before either is tested, so that one without the other does not
        // linger for a later event.
        const auto encounter = play.State.EventState.ConsumeEncounterCardToReturn();
        const HideoutPtr hideout = play.State.EventState.ConsumeHideoutBeingSearched();
        if (!encounter || !hideout)
            co_return;

        encounter->GetCard(play.State).Reset();
        // The encounter leaves the hideout before it joins the hand, so it is not in both at once.
        // The view is told last, when the state is complete.
        hideout->RemoveEncounterCard(encounter->ID, play.SaveVersion());
        play.Morvane().MorvaneHand().EncounterCards.push_back(*encounter);
        co_await play.View().ShowCardReceive(MorvaneSeat, *encounter);
    }
};

struct RevealTrailLocationEventEffect final : CardEffect
{
    // Spaces are revealed in the order listed here.
    std::vector<int> SpacesToReveal;

    void Describe(Archive& archive) override { archive.Member("SpacesToReveal", SpacesToReveal); }

    Task<> Run(CardPlay play) const override
    {
        for (const int number : SpacesToReveal)
        {
            // Each number is looked up when its turn comes, against the trail as it then stands.
            // Numbers beyond the end are skipped.
            if (const HideoutPtr space = SpaceNumbered(number, play.State))
                co_await ExposeHideout(play, space);
        }
    }
};

struct RevealTrailLocationsAdjacentToHunterEventEffect final : CardEffect
{
    std::string OnNoneRevealedMessageKey;
    std::string OnAnyRevealedMessageKey;

    void Describe(Archive& archive) override
    {
        archive.Member("OnNoneRevealedMessageKey", OnNoneRevealedMessageKey);
        archive.Member("OnAnyRevealedMessageKey", OnAnyRevealedMessageKey);
    }

    Task<> Run(CardPlay play) const override
    {
        const CVKNode& here = play.Player().RequireLocation();
        // The matches are collected before the first is exposed, because exposing them changes the
        // very state that the filter tests. The list is also needed afterwards to choose the
        // message.
        const auto found = Where(play.State.LocationTrail, [&](const HideoutPtr& space) {
            return !space->IsLocationCardRevealed() && AreNeighbours(&here, space->LocationNode(), play.State);
        });
        for (const HideoutPtr& space : found)
            co_await ExposeHideout(play, space);

        // A message is shown in both cases. The city it names is the one where the hunter stands,
        // not a revealed one, so it gives away nothing more.
        co_await play.View().RunOkDialog(play.CardNameKey(),
                                         found.empty() ? OnNoneRevealedMessageKey : OnAnyRevealedMessageKey, "{city}",
                                         {here.Data().GetNameKey()});
    }
};

/// Reveals the newest Hide card on the trail, but not Morvane himself.
struct WaxCylindersAnalysisEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        // The trail runs from newest to oldest, so returning at the first match reveals the newest
        // Hide card and leaves older ones alone.
        for (const HideoutPtr& space : play.State.LocationTrail)
        {
            if (const PowerCard* power = space->GetPowerCard(); power && power->IsOrContainsHide(play.State))
                return space->RevealLocationCard(play.Controller);
        }
        // Reached only when the whole trail holds no Hide card.
        return play.View().RunOkDialog("card_choice_analysis", "ui_choice_analysis_result");
    }
};
}

void AddTrailEvents(TypeTable& table)
{
    table.AddByClassName<PlaceEncounterOnTrailEventEffect, PlaceEncounterOnTrailTargetsEventEffect,
                         ReturnTargetEncounterCardEventEffect, RevealTrailLocationEventEffect,
                         RevealTrailLocationsAdjacentToHunterEventEffect, WaxCylindersAnalysisEventEffect>();
}
}
