/*
 * Carries out what the cards do beyond their inline parts: resets, health changes and pieces of
 * the state hash. A derived card hashes its base first and then its own fields, and the order of
 * the values shapes the result. A PowerCard finds its associated card through a reference looked
 * up in the GameState passed in.
 */
#include "cards/card.h"

#include "cards/in_play/in_play_tracker.h"
#include "runtime/error.h"

#include <algorithm>

namespace Crovask::Core::Cards
{
std::string ICard::ToString() const
{
    return fmt::format("{}:{}:{}", ShortTypeName(typeid(*this)), ID, _data ? _data->Name : "Null");
}

const CardData& ICard::RequireData() const
{
    if (!_data)
        Fail("The Null {} has no definition", ShortTypeName(typeid(*this)));
    return *_data;
}

void EventCard::HashInPlayTracker(Hasher& hasher) const
{
    InPlayTracker->CalculateHash(hasher);
}

bool PowerCard::IsOrContainsHide(const GameState& state) const
{
    const auto isHide = [](const PowerCard* card) { return card && card->PowerData().IsKind(PowerCardFlags::Hide); };
    // Looks one step only: what the associated card itself stands for is not examined.
    return isHide(this) || (AssociatedLocation && isHide(AssociatedLocation->GetPowerCard(state)));
}

void PowerCard::Reset(GameState& state)
{
    Hide();
    if (AssociatedLocation)
        AssociatedLocation->GetCard(state).Hide();
    // Cleared last, since the line above finds the other card through it.
    AssociatedLocation.reset();
}

bool PowerCard::Revealable() const
{
    switch (PowerData().Revealable)
    {
    case RevealableBehaviourType::Never: return false;
    case RevealableBehaviourType::IfNotRevealed: return !Revealed;
    case RevealableBehaviourType::Deferred: return AssociatedLocation && !Revealed;
    }
    return false;
}

void PowerCard::CalculateHash(Hasher& hasher) const
{
    LocationCard::CalculateHash(hasher);
    hasher.Add(AssociatedLocation ? AssociatedLocation->ID : NullCardID);
}

void EncounterCard::Reset()
{
    Hide();
    ShouldReturnToTrail = false;
}

void VampireEncounterCard::ChangeHealth(int amount)
{
    // With a starting health of 3, a card at 2 healed by 5 stops at 3.
    Health = std::clamp(Health + amount, 0, VampData().StartingHealth);
}

void VampireEncounterCard::Reset()
{
    EncounterCard::Reset();
    IsAmbushing = false;
    Health = VampData().StartingHealth;
}

void HashCardOrNull(Hasher& hasher, const std::optional<CardRef>& ref, const GameState& state)
{
    if (ref)
        ref->GetCard(state).CalculateHash(hasher);
    else
        hasher.Add(NullCardID);
}
}
