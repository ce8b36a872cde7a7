#pragma once

#include "cards/card.h"
#include "state/fwd.h"

#include <QVariant>

#include <string>
#include <vector>

namespace Crovask::Gameplay
{
/// Cards in the order of showing. None is null, and all outlive the dialog's use of them.
using CardList = std::vector<const Core::ICard*>;

/// A card, and the key of the caption that goes with it.
using CardTextList = std::vector<std::pair<const Core::ICard*, std::string>>;

template <class TRefs>
CardList CardsOf(const TRefs& refs, const Core::GameState& state)
{
    CardList cards;
    for (const Core::CardRef& ref : refs)
        cards.push_back(&ref.GetCard(state));
    return cards;
}

CardList CardsOf(const CardTextList& captioned);

/// Empty for a card that is not in the list.
std::string CaptionOf(const Core::ICard* card, const CardTextList& captioned, const ILocalisationService& localisation);

QString NameOf(const Core::ICard& card, const ILocalisationService& localisation);
bool ComesBeforeByName(const Core::ICard& first, const Core::ICard& second, const ILocalisationService& localisation);
void SortByName(CardList& cards, const ILocalisationService& localisation);

/// Values for the `card` of a `CardView`, which shows nothing for a null card.
QVariant ToHandle(const Core::ICard* card);
QVariantList ToHandles(const CardList& cards);
}
