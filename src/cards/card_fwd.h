/*
 * Declares the card classes by name alone, so that headers can use pointers and references to them
 * without including their definitions. Code that derives from one, holds one by value or calls its
 * members needs the full header.
 */
#pragma once

#include "state/fwd.h"

namespace Crovask::Core::Cards
{
class CardData;
class CombatStatusEffect;
/* StatusEffectPtr below can name this class while it is incomplete, as shared_ptr allows. */
class CombatStatusEffectInstance;
class EncounterCardData;
class EventCardData;
class ItemCardData;
class ItemCombatCardData;
class LocationCardData;
class MorvaneCombatCardData;
class PowerCardData;
class RailTicketData;
class VampireEncounterCardData;

class EncounterCard;
class EventCard;
class ICard;
class ItemCard;
class LocationCard;
class MorvaneCombatCard;
class PowerCard;
class RailTicket;
class VampireEncounterCard;

class EncounterAndLocationRef;
class EncounterCardRef;
class EventCardRef;
class ItemCardRef;
class LocationCardRef;
class MorvaneCombatCardRef;
class PowerCardRef;
class RailTicketRef;
class VampireEncounterCardRef;

class EncounterCardCollection;
class EventCardCollection;
class ItemCardCollection;
class LocationCardCollection;
class MorvaneCombatCardCollection;
class RailTicketCollection;

class CardInPlayTracker;
class CardRepository;
class EncounterState;
class EventState;

using StatusEffectPtr = std::shared_ptr<CombatStatusEffectInstance>;
}
