/*
 * Helpers that turn lists of card pointers into what the dialogs show: captions, an order by name,
 * and handles.
 */
#include "dialogs/cards/card_list.h"

#include "engine/text.h"
#include "game_screen/cards/card_template.h"
#include "state/localisation.h"

#include <algorithm>

namespace Crovask::Gameplay
{
CardList CardsOf(const CardTextList& captioned)
{
    CardList cards;
    for (const auto& [card, captionKey] : captioned)
        cards.push_back(card);
    return cards;
}

std::string CaptionOf(const Core::ICard* card, const CardTextList& captioned, const ILocalisationService& localisation)
{
    // The first entry wins if a card is listed twice; a card that is not listed gets an empty
    // caption without a lookup.
    const auto entry = std::ranges::find(captioned, card, &CardTextList::value_type::first);
    return entry == captioned.end() ? "" : localisation.GetText(entry->second);
}

QString NameOf(const Core::ICard& card, const ILocalisationService& localisation)
{
    return Engine::ToQString(card.BaseData()->GetLocalisedName(localisation));
}

bool ComesBeforeByName(const ICard& first, const ICard& second, const ILocalisationService& localisation)
{
    const int order = NameOf(first, localisation).localeAwareCompare(NameOf(second, localisation));
    // Equal names fall back on the lower ID, so copies of a card have a fixed order; the sort
    // below is not stable and could otherwise swap them.
    return order != 0 ? order < 0 : first.ID < second.ID;
}

void SortByName(CardList& cards, const ILocalisationService& localisation)
{
    std::ranges::sort(cards, [&](const ICard* first, const ICard* second) {
        return ComesBeforeByName(*first, *second, localisation);
    });
}

QVariant ToHandle(const Core::ICard* card)
{
    // Null gives an invalid QVariant, so a null entry keeps its place in the result of
    // `ToHandles`.
    return card ? CardTemplate::Model(*card) : QVariant();
}

QVariantList ToHandles(const CardList& cards)
{
    QVariantList handles;
    for (const Core::ICard* card : cards)
        handles.push_back(ToHandle(card));
    return handles;
}
}
