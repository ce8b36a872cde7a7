/*
 * Defines the triggers by which a card's groups are selected: three sets of single-bit flags,
 * which can be combined, and one plain list for power cards. Bits are numbered separately in each
 * set, so the same name can have different values: PreCombat is bit 14 for events and bit 2 for
 * items.
 */
#pragma once

// The moments at which cards act. The values are written into saved games.

#include "runtime/enum.h"

namespace Crovask::Core::Cards
{
// A group for Day and Night holds 2 + 16 = 18. It answers to Day, but not to Dawn and Day
// together, since 18 & 3 gives 2 and not 3.
enum class EventPlayTriggers
{
    None = 0,
    Dawn = 1 << 0,
    Day = 1 << 1,
    DayEnd = 1 << 2,
    Dusk = 1 << 3,
    Night = 1 << 4,
    NightEnd = 1 << 5,
    Morvane = 1 << 6,
    MorvaneEnd = 1 << 7,
    AsAction = 1 << 8,
    AsAlly = 1 << 9,
    Immediately = 1 << 10,
    ImmediatelyOptional = 1 << 11,
    AmbushByVampire = 1 << 12,
    AmbushByNonVampire = 1 << 13,
    PreCombat = 1 << 14,
    CombatStatusEffect = 1 << 15,
    MorvaneCombatCardCancel = 1 << 16,
    PreHunterRail = 1 << 17,
    HunterTicketSpent = 1 << 18,
    PostHunterRoad = 1 << 19,
    PostHunterRegionCross = 1 << 20,
    PreSearch = 1 << 21,
    PreBite = 1 << 22,
    PreFatalDamage = 1 << 23,
    MorvaneSeaToSea = 1 << 24,
    SixthTrailSpace = 1 << 25,
    SensationalistPress = 1 << 26,
    FalseTip = 1 << 27,
    MorvaneStart = 1 << 28,
};
CROVASK_FLAGS(EventPlayTriggers);

enum class ItemPlayTriggers
{
    None = 0,
    AsAction = 1 << 0,
    PreAmbushDogs = 1 << 1,
    PreCombat = 1 << 2,
    PostGunResolve = 1 << 3,
    CombatCard = 1 << 4,
    PreSearch = 1 << 5,
};
CROVASK_FLAGS(ItemPlayTriggers);

/// Plain values, not flags: a power card's group answers to exactly one.
enum class PowerPlayTriggers
{
    // Numbered implicitly from 0 to 4, so inserting or reordering entries would change what saved
    // values mean.
    WhenChosen,
    PrePlacement,
    WhenPlaced,
    PreviousLocationRevealed,
    Revealed,
};

enum class StatusPlayTriggers
{
    None = 0,
    PostFirstRound = 1 << 0,
    PostResolve = 1 << 1,
    PreEscapeAsBat = 1 << 2,
    PreEscapeAsMist = 1 << 3,
    PostEscapeAsBat = 1 << 4,
    PostEscapeAsMist = 1 << 5,
    PostClaws = 1 << 6,
    PostFangsDamage = 1 << 7,
    PostCombatCardReveal = 1 << 8,
    PreBitten = 1 << 9,
    PreFatalDamage = 1 << 10,
    Plotting = 1 << 11,
    HunterCombatCard = 1 << 12,
    CombatEnd = 1 << 13,
    HolyBullets = 1 << 14,
    PreDefaultCombatResolve = 1 << 15,
    PostFangs = 1 << 16,
};
CROVASK_FLAGS(StatusPlayTriggers);
}
