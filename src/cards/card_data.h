#pragma once

#include "cards/card_fwd.h"
#include "runtime/definition_store.h"

#include <string>
#include <string_view>
#include <utility>

namespace Crovask
{
class ILocalisationService;
}

namespace Crovask::Core::Cards
{
/// What the card views draw on a card besides its texts.
struct CardVisuals
{
    std::string Emblem;

    void Describe(Archive& archive);
};

/// Definitions with their numbers of copies. The order is the data file's, and decides the cards' IDs.
template <class TData>
using CardCounts = std::vector<std::pair<const TData*, int>>;

/// What all copies of a card have in common. Its `Name` is the card's identity in every text key.
class CardData : public Definition
{
public:
    static constexpr std::string_view CardNameKeyPrefix = "card_name_";
    static constexpr std::string_view CardDescKeyPrefix = "card_desc_";
    static constexpr std::string_view CardFlavourKeyPrefix = "card_flavour_";

    /// The author's note. The rules ask only whether it is empty: players read the localised text.
    std::string Description;
    /// The author's note for a line of flavour beneath the rules; empty for a card without one.
    std::string FlavourText;
    Cards::CardVisuals CardVisuals;

    virtual std::string GetNameKey() const;
    virtual std::string GetLocalisedName(const ILocalisationService& localisation) const;
    virtual std::string GetLocalisedDescription(const ILocalisationService& localisation) const;
    std::string GetLocalisedFlavourText(const ILocalisationService& localisation) const;

    void Describe(Archive& archive) override;

protected:
    std::string KeyOf(std::string_view prefix) const;

    /// The text of this card's key under `prefix`; empty, with no look-up, when the card has no such `authorText`.
    std::string OptionalText(const std::string& authorText, std::string_view prefix,
                             const ILocalisationService& localisation) const;
};
}
