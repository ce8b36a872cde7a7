// A search from afar, of the cities or trail spaces just picked by a chooser.

#include "actions/replies/choice_replies.h"
#include "effects/board_steps.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"
#include "runtime/log.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
using Cities = std::vector<const LocationData*>;

// The kind of answer that waits on the controller decides what is searched, trail spaces or
// cities. The two flags then decide what happens to each space found, in the same way for both
// kinds.
struct RevealTargetCitiesEventEffect final : CardEffect
{
    bool RevealLocation = true;
    bool RevealEncounters = false;

    void Describe(Archive& archive) override
    {
        archive.Member("RevealLocation", RevealLocation);
        archive.Member("RevealEncounters", RevealEncounters);
    }

    Task<> Run(CardPlay play) const override
    {
        // Peeking only picks the branch. The answer stays where it is, because the chosen search
        // reads it again for its contents.
        if (play.Controller.PeekAnswer<SelectEventCardLocationTargetAction>())
            return SearchTrailSpaces(play);
        if (play.Controller.PeekAnswer<SelectEventCardCityTargetAction>())
            return SearchCities(play);

        // An answer of some other kind stops the effect with a failure. No answer at all is only
        // logged, and the card carries on with nothing searched.
        if (const ActionPtr decision = play.Controller.PeekAnswer())
            Fail("RevealTargetCitiesEventEffect: Decision was unexpectedly {}", ClassOf(decision.get()));
        Log::Error("RevealTargetCitiesEventEffect: Decision was null. Last processed action was {}",
                   ClassOf(play.Controller.GetLastProcessedAction().get()));
        return Task<>::Completed();
    }

    Task<> SearchTrailSpaces(CardPlay play) const
    {
        for (const HideoutPtr& space : co_await TakePickedTrailSpaces(play))
            co_await Reveal(play, space);
    }

    Task<> SearchCities(CardPlay play) const
    {
        const auto selection = co_await play.Controller.ReadAnswer<SelectEventCardCityTargetAction>();
        // The answer holds node IDs. They become pointers to the nodes' data, so the match against
        // a hideout below compares addresses.
        const Cities cities = Select(selection->NodeIDs, [&](int id) { return &play.State.RequireNode(id).Data(); });
        // Walking the hideouts and not the picks means that a city picked twice is still revealed
        // once per hideout.
        for (const HideoutPtr& hideout : TrailAndLairs(play.State))
        {
            if (Contains(cities, hideout->LocationData()))
                co_await Reveal(play, hideout);
        }

        if (cities.empty())
            co_return;
        // Each picked city gets a line, hit or miss, in the order of the picks. The dialog waits
        // until all the reveals are done.
        co_await play.View().RunOkDialog("card_search_result", Select(cities, [&](const LocationData* city) {
                                             return NoticeLine{ResultKey(city, play.State), "{city}",
                                                               city->GetNameKey()};
                                         }));
    }

    Task<> Reveal(CardPlay play, HideoutPtr hideout) const
    {
        // The flags are independent: with RevealLocation false and RevealEncounters true, the
        // encounters are turned up and ExposeHideout is not called.
        if (RevealLocation)
            co_await ExposeHideout(play, hideout);
        if (!RevealEncounters)
            co_return;
        for (const EncounterCardRef encounter : hideout->EncounterCards)
            hideout->RevealEncounterCard(encounter);
    }

    static std::string ResultKey(const LocationData* city, const GameState& state)
    {
        const HideoutPtr hideout = state.TryGetHideout(city);
        // A hideout outside the trail and the lairs counts as a miss. Past this test, whatever is
        // not on the trail must be a lair.
        if (!Contains(TrailAndLairs(state), hideout))
            return "location_card_search_result_fail";
        return Contains(state.LocationTrail, hideout) ? "location_card_search_result_success_trail"
                                                      : "location_card_search_result_success_lair";
    }

    // Null is tested first, since typeid on a dereferenced null pointer would throw.
    static std::string ClassOf(const IGameAction* action) { return action ? ShortTypeName(typeid(*action)) : "none"; }
};
}

void AddCitySearch(TypeTable& table)
{
    table.AddByClassName<RevealTargetCitiesEventEffect>();
}
}
