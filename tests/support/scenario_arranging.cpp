/*
 * Puts a running test game into the state a test wants: cards in hands or decks, a trail, lairs,
 * tokens, health and bites. The changes go through `Scenario::Arrange`, which wraps a plain
 * function as a step for `Interject`. Names of places are turned into node IDs beforehand, and the
 * functions capture by value, since they run again in the replay. So a change must reach the game
 * through the `GameState` it is given, not through `State()`.
 */
#include "cards/definitions/combat_card_data.h"
#include "cards/definitions/encounter_card_data.h"
#include "cards/definitions/event_card_data.h"
#include "cards/definitions/item_card_data.h"
#include "cards/definitions/rail_ticket_data.h"
#include "state/sequences.h"
#include "support/scenario.h"
#include "support/test_game.h"

namespace Crovask::Tests
{
namespace
{
/// Takes a card of that name out of the deck, or makes one, and hands it to `use`. False for a name of another kind.
template <typename Collection, typename Use>
bool Procure(Collection& cards, std::string_view name, const GameContent& content, Use use)
{
    // Looks only among the definitions of this collection's kind, so null tells the caller to try
    // the next collection.
    const auto* data = content.Definitions().Find<typename Collection::DataType>(name);
    if (!data)
        return false;
    // Compares the address of the definition, so any copy of the card will do, and the first in
    // the deck is taken.
    const auto inDeck =
        std::ranges::find_if(cards.Deck, [&](auto card) { return &cards.Index[card.ID].Data() == data; });
    // A copy that lies in a hand is left there and a new card is made, so the game may end up with
    // more of them than it was set up with.
    use(inDeck == cards.Deck.end() ? cards.CreateCard(*data) : cards.Deck.Take(*inDeck), cards);
    return true;
}

/// Arranges for `use` to be given a card of any kind that is dealt, with its collection. Gives the card's ID.
template <typename Use>
int ArrangeCard(Scenario& game, std::string name, Use use)
{
    // Shared, because the scenario keeps the function and runs it again in the replay, after this
    // call has returned. A reference to a local would dangle by then.
    const auto id = std::make_shared<int>();
    game.Arrange([id, name, use, &content = game.Content()](GameState& state) {
        const auto noteAndUse = [&](auto card, auto& cards) {
            *id = card.ID;
            use(card, cards, state);
        };
        const auto from = [&](auto& cards) { return Procure(cards, name, content, noteAndUse); };
        // `||` stops at the first kind that knows the name, so only one card is procured even if
        // an item and an event share it.
        Require(from(state.ItemCards) || from(state.EventCards) || from(state.RailTickets) ||
                    from(state.EncounterCards) || from(state.MorvaneCombatCards),
                "There is no card named \"{}\"", name);
    });
    // Holds the ID only because `Arrange` has run the function by now.
    return *id;
}

void AddToHand(Player& player, CardRef card)
{
    if (const auto item = card.As<ItemCardRef>())
        player.Hand().ItemCards.push_back(*item);
    else if (const auto event = card.As<EventCardRef>())
        player.Hand().EventCards.push_back(*event);
    else if (const auto ticket = card.As<RailTicketRef>())
        player.HunterHand().RailTickets.push_back(*ticket);
    else
        player.MorvaneHand().EncounterCards.push_back(card.To<EncounterCardRef>("hand"));
}

template <typename Collection>
std::optional<CardRef> FirstNamed(const Collection& cards, std::string_view name)
{
    // Goes through the whole index, not just the deck. Of several cards with one name, the lowest
    // ID is given.
    for (int id = 0; id < cards.Index.Count(); ++id)
    {
        if (cards.Index[id].BaseData()->Name == name)
            return cards.RefTo(id);
    }
    return std::nullopt;
}

HideoutPtr HideoutAt(int nodeId, GameState& state)
{
    auto hideout = std::make_shared<Hideout>(LocationCardRef::FromNodeId(nodeId));
    hideout->SetGameState(state);
    return hideout;
}

// Makes a step out of a plain function. The change is complete before the finished task is
// returned, so the step never suspends halfway.
Task<> Apply(const std::function<void(GameState&)>& change, GameState& state)
{
    change(state);
    return Task<>::Completed();
}
}

const GameContent& Scenario::Content() const
{
    return ContentIn(_options.Content);
}

int Scenario::Node(std::string_view location) const
{
    const auto& nodes = State().Nodes();
    // `MetaData` is tested first, so a node without it is passed over and not asked for its name.
    const auto found =
        std::ranges::find_if(nodes, [&](const CVKNode& node) { return node.MetaData && node.Data().Name == location; });
    Require(found != nodes.end(), "There is no location named \"{}\"", location);
    return found->ID;
}

CardRef Scenario::Card(std::string_view name) const
{
    const GameState& state = State();
    // The order decides when kinds share a name: an item is found before an event, and a location
    // last.
    for (const auto& card : {FirstNamed(state.ItemCards, name), FirstNamed(state.EventCards, name),
                             FirstNamed(state.RailTickets, name), FirstNamed(state.EncounterCards, name),
                             FirstNamed(state.MorvaneCombatCards, name), FirstNamed(state.LocationCards, name)})
    {
        if (card)
            return *card;
    }
    Fail("There is no card named \"{}\" in this game", name);
}

Scenario& Scenario::Arrange(std::function<void(GameState&)> change)
{
    return Interject([change = std::move(change)](GameState& state, GameController&) { return Apply(change, state); });
}

Scenario& Scenario::Trail(std::vector<std::string> locations)
{
    // Resolved before anything is changed, so an unknown name fails here and leaves the old trail
    // as it was.
    const auto nodeIds = Select(locations, [this](const std::string& name) { return Node(name); });
    return Arrange([nodeIds](GameState& state) {
        // Must come before the new trail is assigned, while the old spaces can still be reached.
        for (const HideoutPtr& space : state.LocationTrail)
            space->GetLocationCard().Hide();
        state.LocationTrail = Select(nodeIds, [&](int id) { return HideoutAt(id, state); });
        // The list must not be empty, as Morvane needs a place to stand: `at` throws if it is.
        state.MorvanePlayer().SetNode(&state.RequireNode(nodeIds.at(0)));
        // Comes last, once both the trail and Morvane's place are new.
        state.ForceUpdateMorvanePathfinderTrail();
    });
}

Scenario& Scenario::Lair(std::string_view location)
{
    return Arrange([id = Node(location)](GameState& state) { state.Lairs.push_back(HideoutAt(id, state)); });
}

int Scenario::PlaceEncounter(std::string_view location, std::string_view card)
{
    return ArrangeCard(*this, std::string(card), [id = Node(location)](CardRef encounter, auto&, GameState& state) {
        // The location must already be a hideout, for instance through an earlier `Trail` or
        // `Lair`.
        const HideoutPtr hideout = state.TryGetHideout(state.RequireNode(id).MetaData);
        Require(hideout != nullptr, "{} is neither on the trail nor a lair", state.RequireNode(id).Name);
        hideout->EncounterCards.push_back(encounter.To<EncounterCardRef>("hideout"));
    });
}

int Scenario::PutOnTopOfDeck(std::string_view card)
{
    return ArrangeCard(*this, std::string(card), [](auto ref, auto& cards, GameState&) { cards.Deck.AddToFront(ref); });
}

int Scenario::PutAtBottomOfDeck(std::string_view card)
{
    return ArrangeCard(*this, std::string(card), [](auto ref, auto& cards, GameState&) { cards.Deck.AddToBack(ref); });
}

Scenario& Scenario::PlaceToken(TokenType type, std::string_view location, int ownerSeat)
{
    return Arrange([=, id = Node(location)](GameState& state) {
        state.BlockingManager.PlaceNodeBlocker(TokenTemplate(type), state.RequireNode(id), state.PlayerAt(ownerSeat));
    });
}

Scenario& Scenario::Influence(int influence)
{
    return Arrange([=](GameState& state) { state.Influence = influence; });
}

Player& Character::operator*() const
{
    // Looked up on each use, so a `Character` that a test keeps holds no reference to a player.
    return _game.State().PlayerAt(_seat);
}

Character& Character::Change(std::function<void(Player&)> change)
{
    _game.Arrange([seat = _seat, change = std::move(change)](GameState& state) { change(state.PlayerAt(seat)); });
    return *this;
}

Character& Character::StartsAt(std::string_view location)
{
    if (_seat == MorvaneSeat)
        _game.Trail({std::string(location)});
    else
        _game.Arrange([seat = _seat, id = _game.Node(location)](GameState& state) {
            state.PlayerAt(seat).SetNode(&state.RequireNode(id));
        });
    return *this;
}

Character& Character::Wounded(int damage)
{
    // Reads the health now and arranges a fixed result: at health 12, `Wounded(3)` sets it to 9,
    // and the replay sets 9 again. No rule about damage runs.
    return WithHealth(Health() - damage);
}

Character& Character::WithHealth(int health)
{
    return Change([=](Player& player) { player.CharacterSheet().Health = health; });
}

Character& Character::Bitten(int bites)
{
    // Adds to the count, where `WithHealth` sets a value: `Bitten(2)` on a hunter with one bite
    // gives three. It needs a hunter's sheet, and only the number changes; use `Run` to play out a
    // bite.
    return Change([=](Player& player) { player.HunterCharacterSheet().BiteCount += bites; });
}

Character& Character::EmptyHanded()
{
    return Change([](Player& player) {
        // The cards leave the hand without going back to a deck. A later `Give` of the same name
        // therefore takes another copy from the deck or makes one.
        player.Hand().ItemCards.clear();
        player.Hand().EventCards.clear();
        if (player.IsMorvane())
            player.MorvaneHand().EncounterCards.clear();
        else
            player.HunterHand().RailTickets.clear();
    });
}

Character& Character::Holds(std::string_view card)
{
    Give(card);
    return *this;
}

int Character::Give(std::string_view card)
{
    return ArrangeCard(_game, std::string(card),
                       [seat = _seat](CardRef ref, auto&, GameState& state) { AddToHand(state.PlayerAt(seat), ref); });
}

int Character::Health() const
{
    return (*this)->Health();
}

int Character::StartingHealth() const
{
    return (*this)->StartingHealth();
}

int Character::Bites() const
{
    return (*this)->BiteCount();
}

std::string Character::Location() const
{
    return (*this)->RequireLocation().Data().Name;
}

bool Character::Has(std::string_view card) const
{
    const auto among = [&](const auto& cards) {
        return std::ranges::any_of(cards, [&](auto held) { return held.Data(_game.State()).Name == card; });
    };
    const Player& player = **this;
    // The third kind of card depends on the side, so Morvane is asked for encounters and a hunter
    // for rail tickets.
    return among(player.Hand().ItemCards) || among(player.Hand().EventCards) ||
           (player.IsMorvane() ? among(player.MorvaneHand().EncounterCards) : among(player.HunterHand().RailTickets));
}
}
