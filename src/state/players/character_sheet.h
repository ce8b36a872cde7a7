#pragma once

#include "cards/card.h"
#include "cards/card_data.h"
#include "state/fwd.h"

#include <string>
#include <string_view>
#include <vector>

namespace Crovask::Core
{
/// A character as content: what they start with, and their limits.
class CharacterSheetData : public CardData
{
public:
    static constexpr std::string_view CharacterNameKeyPrefix = "character_name_";
    static constexpr std::string_view CharacterDescKeyPrefix = "character_desc_";

    std::string GetNameKey() const override { return CharacterNameLocalisationKey; }
    std::string GetLocalisedDescription(const ILocalisationService& localisation) const override;

    void Describe(Archive& archive) override;

    /// Each entry deals one card, whatever its count.
    CardCounts<ItemCardData> StartingItemCards;
    CardCounts<EventCardData> StartingEventCards;
    /// The names of the pictures that stand for the character on the map, in combat and in the interface.
    std::string MapPiece;
    std::string CombatFigure;
    std::string Seal;
    std::string CharacterNameLocalisationKey;
    /// Also the most health the character can have.
    int StartingHealth = 0;
    int MaxEventCardHand = 0;
};

class HunterCharacterSheetData final : public CharacterSheetData
{
public:
    void Describe(Archive& archive) override;

    /// Bites that the hunter starts with and can never lose.
    int MinimumBiteCount = 0;
    /// The count at which the hunter is defeated.
    int MaximumBiteCount = 0;
    int RailTicketsGainedPerAction = 1;
    int ItemCardsGainedPerAction = 1;
    int HealthGainedPerRest = 1;
    bool CanTradeGlobally = false;
    /// Usable in the company of another hunter.
    bool HasSpecialAbility = false;
    int MaxItemCardHand = 0;
    std::vector<const RailTicketData*> StartingRailTickets;
};

class MorvaneCharacterSheetData final : public CharacterSheetData
{
public:
    void Describe(Archive& archive) override;

    /// How many recent nodes his piece remembers and may not return to.
    int MaxNodeTrailCount = 0;
    CardCounts<EncounterCardData> StartingEncounterCards;
};

/// A character in play. Its ID is the seat. In a game only the player changes it.
class CharacterSheet : public Card<CharacterSheetData>
{
public:
    CharacterSheet(int id, const CharacterSheetData& data) : Card(id, data), Health(data.StartingHealth) {}

    int Health;
};

class HunterCharacterSheet final : public CharacterSheet
{
public:
    HunterCharacterSheet(int id, const HunterCharacterSheetData& data)
        : CharacterSheet(id, data), BiteCount(data.MinimumBiteCount)
    {}

    const HunterCharacterSheetData& HunterData() const { return static_cast<const HunterCharacterSheetData&>(Data()); }
    bool HasRemovableBite() const { return BiteCount > HunterData().MinimumBiteCount; }

    int BiteCount;
};

class MorvaneCharacterSheet final : public CharacterSheet
{
public:
    MorvaneCharacterSheet(int id, const MorvaneCharacterSheetData& data) : CharacterSheet(id, data) {}

    const MorvaneCharacterSheetData& MorvaneData() const
    {
        return static_cast<const MorvaneCharacterSheetData&>(Data());
    }
};
}
