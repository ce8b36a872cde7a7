#pragma once

#include "cards/card_fwd.h"

#include <QVariantMap>

namespace Crovask::Gameplay
{
using namespace Core;

/// What is printed on a card, as the rows that CardView.qml reads. `card` adds what only a copy in play has, such as a
/// character's health, and may be null.
QVariantMap DescribeFace(const CardData& data, const ICard* card, const ILocalisationService& localisation);
}
