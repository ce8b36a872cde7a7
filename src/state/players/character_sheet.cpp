/*
 * Lists the members of the character sheets for an archive and refuses limits that no game could
 * start with. Each derived Describe calls its base first, so the shared members and their check
 * come before its own. The description text is found through a key made from the name's key.
 */
#include "state/players/character_sheet.h"

#include "runtime/archive.h"
#include "state/localisation.h"

namespace Crovask::Core
{
std::string CharacterSheetData::GetLocalisedDescription(const ILocalisationService& localisation) const
{
    constexpr std::string_view name = "name";
    std::string key = CharacterNameLocalisationKey;
    // Every occurrence is replaced, so "character_name_x" becomes "character_desc_x". Searching on
    // from the same position is fine, because the new text cannot match again.
    for (auto at = key.find(name); at != std::string::npos; at = key.find(name, at))
        key.replace(at, name.size(), "desc");
    return localisation.GetText(key);
}

void CharacterSheetData::Describe(Archive& archive)
{
    CardData::Describe(archive);
    archive.Member("StartingItemCards", StartingItemCards);
    archive.Member("StartingEventCards", StartingEventCards);
    archive.Member("MapPiece", MapPiece);
    archive.Member("CombatFigure", CombatFigure);
    archive.Member("Seal", Seal);
    archive.Member("CharacterNameLocalisationKey", CharacterNameLocalisationKey);
    archive.Member("StartingHealth", StartingHealth);
    archive.Member("MaxEventCardHand", MaxEventCardHand);
    // A sheet in play takes its Health from this value, so 0 would mean a character without health
    // from the start.
    if (StartingHealth <= 0)
        archive.Refuse("StartingHealth must be at least 1");
}

void HunterCharacterSheetData::Describe(Archive& archive)
{
    CharacterSheetData::Describe(archive);
    archive.Member("MinimumBiteCount", MinimumBiteCount);
    archive.Member("MaximumBiteCount", MaximumBiteCount);
    archive.Member("RailTicketsGainedPerAction", RailTicketsGainedPerAction);
    archive.Member("ItemCardsGainedPerAction", ItemCardsGainedPerAction);
    archive.Member("HealthGainedPerRest", HealthGainedPerRest);
    archive.Member("CanTradeGlobally", CanTradeGlobally);
    archive.Member("HasSpecialAbility", HasSpecialAbility);
    archive.Member("MaxItemCardHand", MaxItemCardHand);
    archive.Member("StartingRailTickets", StartingRailTickets);
    // Equal limits are refused too: with 1 and 1, BiteCount would start at 1, which is already the
    // count of defeat.
    if (MaximumBiteCount <= MinimumBiteCount)
        archive.Refuse("MaximumBiteCount must be above MinimumBiteCount, or the hunter starts defeated");
}

void MorvaneCharacterSheetData::Describe(Archive& archive)
{
    CharacterSheetData::Describe(archive);
    archive.Member("MaxNodeTrailCount", MaxNodeTrailCount);
    archive.Member("StartingEncounterCards", StartingEncounterCards);
}
}
