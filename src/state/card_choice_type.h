#pragma once

namespace Crovask::Core::Cards
{
/// The kind of the cards in a choice, a collection or a deck display.
enum class CardChoiceType
{
    Event,
    Item,
    Weapon,
    Rail,
    /// A mix of kinds.
    Dynamic,
    Encounter,
};
}
