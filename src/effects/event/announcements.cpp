// Events that make Morvane tell the table something about where he is. They change nothing.

#include "effects/board_steps.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
/// Names the hunters who are one step away by road or sea.
struct MorvaneAnnounceAdjacentHunterEventEffect final : CardEffect
{
    static constexpr const char* ANNOUNCE_KEY = "{adjacentHunterNames}";

    Task<> Run(CardPlay play) const override
    {
        const PlayerList hunters = HuntersWhere(play.State, [&](const Player& hunter) {
            return AreNeighbours(play.Morvane().Location, hunter.Location, play.State);
        });

        const std::string titleKey = "ui_morvane_announce_location_title";
        if (hunters.empty())
            return play.View().RunOkDialog(titleKey, "ui_morvane_announce_location_empty");
        return play.View().RunOkDialog(titleKey, "ui_morvane_announce_location_hunters", ANNOUNCE_KEY,
                                       Select(hunters, [](const Player* hunter) { return NameKeyOf(*hunter); }));
    }
};

/// At sea he is in no region, and says nothing.
struct MorvaneAnnounceRegionEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        const LocationData* place = play.Morvane().RequireLocation().MetaData;
        if (const RegionData* region = play.State.Pathfinding.GetRegionContainingNode(place))
            co_await play.View().RunOkDialog(play.CardNameKey(), "psychic_bond_result_true", "{region}",
                                             {region->GetNameKey()});
    }
};
}

void AddAnnouncements(TypeTable& table)
{
    table.AddByClassName<MorvaneAnnounceAdjacentHunterEventEffect, MorvaneAnnounceRegionEventEffect>();
}
}
