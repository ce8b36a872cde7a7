/*
 * Turns a hideout's cards up, takes them away and describes the hideout as a hash, a text or saved
 * data. It holds references only, so nearly every method looks its cards up in the game state
 * through State() and needs that state set first. A reveal runs in a fixed order: the card turns,
 * its power effects resolve, the event is raised, and then the power cards laid after it get their
 * turn. Taking away the last encounter can end with the whole lair being discarded.
 */
#include "state/hideout.h"

#include "cards/effects/advance_influence_effect.h"
#include "state/events/morvane_events.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <fmt/format.h>

namespace Crovask::Core
{
namespace
{
// Adds up the Amount of the influence effects found directly in the mature list; effects of
// another type add nothing. Amounts of 1 and 2 give 3, and an empty list gives 0.
int InfluenceOnMaturing(const EncounterCardData& encounter)
{
    int influence = 0;
    for (const auto& effect : encounter.MatureEffects)
    {
        if (const auto* advance = dynamic_cast<const AdvanceInfluenceEffect*>(effect.get()))
            influence += advance->Amount;
    }
    return influence;
}

// Finds this object itself on the trail, not an equal one, so the hideout must be owned by a
// shared pointer. Lower positions are newer, with 0 the newest.
int PositionOnTrail(const Hideout& hideout, const GameState& state)
{
    return IndexOf(state.LocationTrail, hideout.weak_from_this().lock());
}
}

Hideout::Hideout(Cards::LocationCardRef locationCardRef, EncounterCardRef encounterCard)
    : LocationCardRef(locationCardRef)
{
    // HasEncounterCard only tests whether the list is empty, so a stored Null reference would
    // count as an encounter and be looked up as a card.
    if (!encounterCard.IsNull())
        EncounterCards.push_back(encounterCard);
}

HideoutPtr Hideout::Clone(GameState& state) const
{
    auto clone = std::make_shared<Hideout>(*this);
    clone->HasRumourToken = false;
    // The member copy above also took the old game's pointer; without this the clone would look
    // its cards up in the wrong game.
    clone->SetGameState(state);
    return clone;
}

bool Hideout::IsLocationCardRevealed() const
{
    return GetLocationCard().Revealed;
}

LocationCard& Hideout::GetLocationCard() const
{
    return LocationCardRef.GetCard(State());
}

PowerCard* Hideout::GetPowerCard() const
{
    return LocationCardRef.GetPowerCard(State());
}

const LocationData* Hideout::LocationData() const
{
    // The card's own place comes first. Only a card without one falls back on the place that a
    // power card stands for.
    if (const Core::LocationData* own = GetLocationCard().Metadata())
        return own;
    const LocationCard* associated = GetAssociatedCard();
    return associated ? associated->Metadata() : nullptr;
}

const CVKNode* Hideout::LocationNode() const
{
    const Core::LocationData* location = LocationData();
    // The graph answers a null location with node 0, so the test is needed to give null for a card
    // that stands for no place.
    return location ? State().Pathfinding.GetNodeFromMetaData(location) : nullptr;
}

// The list is built anew on each call and does not own the cards it points to. The location card
// is present even when nothing else is.
std::vector<const ICard*> Hideout::GetAttachedCards() const
{
    std::vector<const ICard*> cards{&GetLocationCard()};
    if (const LocationCard* associated = GetAssociatedCard())
        cards.push_back(associated);
    if (MorvaneCombatCard)
        cards.push_back(&MorvaneCombatCard->GetCard(State()));
    for (const EncounterCardRef encounter : EncounterCards)
        cards.push_back(&encounter.GetCard(State()));
    return cards;
}

Task<> Hideout::RevealLocationCard(GameController& controller)
{
    // The effects below may take this hideout off the trail.
    const HideoutPtr keepAlive = weak_from_this().lock();
    GameState& state = State();

    // The card turns up before its effects and listeners run, so they see it revealed. The day
    // recorded for the computer is the current day less the position: on day 7, position 2 gives
    // 5, position 0 gives 7 and a lair gives 8.
    GetLocationCard().Reveal();
    // A lair has position -1, so the computer takes it for fresher news than anything on the trail.
    if (const CVKNode* node = LocationNode())
        state.UpdateLocationRevealedForAI(node->ID, state.Turn.DayNum - PositionOnTrail(*this, state));
    if (LocationCard* associated = GetAssociatedCard())
        associated->Reveal();
    co_await ResolvePowerCard(PowerPlayTriggers::Revealed, controller);
    co_await LocationCardRevealed.Raise(*this);

    // The follow-up is only for a card with a place, in a game whose advanced rules include the
    // Hide power card.
    if (!LocationData() || !state.Config.AdvancedRules.HasPowerCard(AdvancedRules::PowerCards::Hide))
        co_return;
    // The position is looked up again because the effects may have moved this hideout. From
    // position 3 the loop visits 2, 1 and 0; off the trail it starts at -2 and does nothing. The
    // upper bound is tested on each pass, as an awaited effect may shorten the trail.
    for (int newer = PositionOnTrail(*this, state) - 1; newer >= 0 && newer < std::ssize(state.LocationTrail); --newer)
    {
        // A shared pointer of its own keeps this hideout alive if its effects take it off the
        // trail. The first one with a place ends the run.
        const HideoutPtr next = state.LocationTrail[newer];
        if (!next->IsPowerCardWithoutLocation())
            break;
        co_await next->ResolvePowerCard(PowerPlayTriggers::PreviousLocationRevealed, controller);
    }
}

void Hideout::RevealEncounterCard(EncounterCardRef encounterRef)
{
    // Checked before anything changes, so a wrong reference neither turns a card nor raises the
    // event.
    Require<std::out_of_range>(Contains(EncounterCards, encounterRef),
                               "EncounterCards did not contain a ref to this EncounterCard");
    encounterRef.GetCard(State()).Reveal();
    EncounterCardRevealed.Raise(*this);
}

void Hideout::RemoveEncounterCard(int encounterId, int saveVersion)
{
    GameState& state = State();
    // The reference is rebuilt from the ID alone, and the count of erased entries tells whether
    // the card was here.
    const bool wasHere = std::erase(EncounterCards, EncounterCardRef(encounterId)) > 0;
    Require<std::out_of_range>(wasHere, "EncounterCards did not contain a ref with that id");
    EncounterCardRemoved.Raise(*this);

    const HideoutPtr self = weak_from_this().lock();
    // DiscardLair is asked only once the last encounter is gone. When it returns false, the combat
    // card stays and no lair counts as cleared.
    if (HasEncounterCard() || !state.DiscardLair(self, saveVersion))
        return;
    if (MorvaneCombatCard)
        state.MorvaneCombatCards.DiscardToFront(*MorvaneCombatCard);
    MorvaneEvents::OnMorvaneLairCleared();
}

void Hideout::RemoveMorvaneCombatCard()
{
    Require(HasMorvaneCombatCard(), "The hideout holds no combat card");
    // The card has to be turned down while the reference still exists. Listeners are told last,
    // when HasMorvaneCombatCard is already false.
    MorvaneCombatCard->GetCard(State()).Hide();
    MorvaneCombatCard.reset();
    MorvaneCombatCardRemoved.Raise(*this);
}

// Works on the state passed in, not on the hideout's own. Off the trail the answer is false.
// Face-down encounters are left out, and reaching the maximum exactly is enough: influence 10 plus
// a revealed encounter worth 2 is compared as 12.
bool Hideout::MorvaneVictoryIfThisMatures(const GameState& state) const
{
    if (PositionOnTrail(*this, state) < 0)
        return false;

    int influence = state.Influence + (HasRumourToken ? GameConfig::RUMOUR_TOKEN_INFLUENCE : 0);
    for (const EncounterCardRef encounter : EncounterCards)
    {
        if (encounter.GetCard(state).Revealed)
            influence += InfluenceOnMaturing(encounter.Data(state));
    }
    return influence >= GameConfig::MAX_INFLUENCE;
}

void Hideout::CalculateHash(Hasher& hasher) const
{
    hasher.Add(LocationCardRef.ID);
    for (const EncounterCardRef encounter : EncounterCards)
        hasher.Add(encounter.ID);
    // A missing combat card is hashed as NullCardID, so this step adds two values either way.
    hasher.Add({MorvaneCombatCard ? MorvaneCombatCard->ID : NullCardID, HasRumourToken});
}

std::string Hideout::ToString() const
{
    // Without a game the names cannot be looked up, so the text is made from IDs, such as
    // "/EncounterCardRefs:4,9" for two encounters. This keeps ToString usable where State() would
    // throw.
    if (!_state)
    {
        const std::string encounters =
            HasEncounterCard() ? fmt::format("/EncounterCardRefs:{}", fmt::join(CardIdsOf(EncounterCards), ","))
                               : "none";
        const std::string combatCard = MorvaneCombatCard ? "/" + MorvaneCombatCard->ToString() : "";
        return "Hideout/" + LocationCardRef.ToString() + encounters + combatCard;
    }

    const std::string& location = GetLocationCard().Data().Name;
    const auto names = Select(EncounterCards, [this](EncounterCardRef card) { return card.Data(*_state).Name; });
    return names.empty() ? location : fmt::format("{} with {}", location, fmt::join(names, " & "));
}

std::string Hideout::ToLocalisedString(const ILocalisationService& localisation) const
{
    std::string location = GetLocationCard().Data().GetLocalisedName(localisation);
    // An empty hideout is named by its location alone, since the format text below expects
    // encounters as well.
    if (!HasEncounterCard())
        return location;

    const auto names =
        Select(EncounterCards, [&](EncounterCardRef card) { return card.GetName(localisation, *_state); });
    const std::string encounters = fmt::format("{}", fmt::join(names, localisation.GetText("short_list_seperator")));
    return localisation.GetText("ui_hideout_format", {{"{location}", location}, {"{encounters}", encounters}});
}

void Hideout::Describe(Archive& archive)
{
    archive.Type("Crovask.Core.Hideout");
    archive.Member("LocationCardRef", LocationCardRef);
    archive.Member("EncounterCards", EncounterCards);
    archive.Member("MorvaneCombatCard", MorvaneCombatCard);
    archive.Member("HasRumourToken", HasRumourToken);
    // Derived from the card, so it is written but not read back. The null test comes first because
    // the lookup throws for a hideout without a game.
    archive.WriteOnly("IsLocationCardRevealed", _state != nullptr && IsLocationCardRevealed());
}

// A const hideout still gives out a state that can be changed, which is how const methods here
// return cards that callers may turn.
GameState& Hideout::State() const
{
    Require(_state != nullptr, "The hideout belongs to no game");
    return *_state;
}

LocationCard* Hideout::GetAssociatedCard() const
{
    const PowerCard* power = GetPowerCard();
    return power && power->AssociatedLocation ? &power->AssociatedLocation->GetCard(State()) : nullptr;
}

/// Runs the card's groups for the trigger without testing their conditions. Does nothing for a plain location.
Task<> Hideout::ResolvePowerCard(PowerPlayTriggers trigger, GameController& controller) const
{
    const PowerCard* power = GetPowerCard();
    // A plain location and a power card with no group for this trigger both end up with an empty
    // list, and return before the card is marked as resolving.
    const PlayGroups groups = power ? GroupsWithTrigger(power->PowerData().ResolveEffects, trigger) : PlayGroups{};
    if (groups.empty())
        co_return;

    GameState& state = State();
    // The card stays marked until its last group has finished. The groups run one after another,
    // each awaited before the next.
    state.AddResolvingCard(LocationCardRef);
    for (const CardPlayConditions* group : groups)
        co_await ResolveAll(group->ResolveEffects, {MorvaneSeat}, LocationCardRef, state, controller);
    state.RemoveResolvingCard(LocationCardRef);
}
}
