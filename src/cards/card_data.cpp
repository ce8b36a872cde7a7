/*
 * Builds a card's text keys from its Name and fetches the texts from the localisation service, and
 * describes the authored fields to an archive. Renaming a card therefore changes every one of its
 * keys.
 */
#include "cards/card_data.h"

#include "runtime/archive.h"
#include "state/localisation.h"

namespace Crovask::Core::Cards
{
void CardVisuals::Describe(Archive& archive)
{
    archive.Member("Emblem", Emblem);
}

std::string CardData::GetNameKey() const
{
    return KeyOf(CardNameKeyPrefix);
}

std::string CardData::GetLocalisedName(const ILocalisationService& localisation) const
{
    return localisation.GetText(GetNameKey());
}

std::string CardData::GetLocalisedDescription(const ILocalisationService& localisation) const
{
    return OptionalText(Description, CardDescKeyPrefix, localisation);
}

std::string CardData::GetLocalisedFlavourText(const ILocalisationService& localisation) const
{
    return OptionalText(FlavourText, CardFlavourKeyPrefix, localisation);
}

void CardData::Describe(Archive& archive)
{
    archive.Member("Description", Description);
    archive.Member("FlavourText", FlavourText);
    archive.Member("CardVisuals", CardVisuals);
}

std::string CardData::KeyOf(std::string_view prefix) const
{
    // A card named Hide has the name key card_name_Hide.
    return std::string(prefix) + Name;
}

std::string CardData::OptionalText(const std::string& authorText, std::string_view prefix,
                                   const ILocalisationService& localisation) const
{
    // The author's note only decides whether there is a text; it is never itself returned.
    return authorText.empty() ? std::string() : localisation.GetText(KeyOf(prefix));
}
}
