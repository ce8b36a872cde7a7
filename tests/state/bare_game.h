/*
 * Builds a real game state on the test content and lets a test arrange it by the names of places
 * and cards. BareGame owns the state, and its helpers change that state directly, without playing
 * actions. Cards come out of the decks, so a card used for one step is gone for the next.
 */
#pragma once

#include "controller/log/persistent_game_state.h"
#include "state/game_state.h"
#include "state/game_state_factory.h"
#include "state/sequences.h"
#include "support/test_content.h"

#include <string>
#include <string_view>
#include <vector>

namespace Crovask::Tests
{
using namespace Core;
using Names = std::vector<std::string>;

// The fixed seed makes two games with the same rules start out equal, so their hashes can be
// compared.
inline GameConfig ConfigWith(AdvancedRules rules = {}, int seed = 12345)
{
    GameConfig config = GameConfig::DefaultConfig();
    config.AdvancedRules = rules;
    config.Seed = seed;
    return config;
}

inline Names NamesOf(const NodeList& nodes)
{
    return Select(nodes, &CVKNode::Name);
}

/// The state of a game on the test content, unshuffled and with nobody running it.
class BareGame
{
public:
    explicit BareGame(const GameConfig& config = ConfigWith())
        : _state(GameStateFactory::Create(TestContent().Repository(), config, PersistentGameState::CurrentSaveVersion,
                                          TestContent().Map(), *TestContent().Setup().HunterDifficultyRepository,
                                          *TestContent().Setup().MorvaneDifficultyRepository))
    {}

    // The state can be changed even through a const BareGame, since const covers the pointer and
    // not what it points to. That is why the helpers below are const too.
    GameState& operator*() const { return *_state; }
    GameState* operator->() const { return _state.get(); }

    // The node belongs to this game's own map, so it must not be used after the game is gone or in
    // another game.
    const CVKNode* Node(std::string_view name) const
    {
        return _state->Pathfinding.GetNodeFromMetaData(&TestContent().Get<LocationData>(name));
    }

    Player& Place(int seat, std::string_view location) const
    {
        _state->PlayerAt(seat).PlaceOnBoardAtNode(Node(location));
        return _state->PlayerAt(seat);
    }

    TokenPtr PlaceToken(TokenType type, std::string_view location, int owner) const
    {
        return _state->BlockingManager.PlaceNodeBlocker(TokenTemplate(type), *Node(location), _state->PlayerAt(owner));
    }

    /// Takes the first card of that name out of the deck.
    template <class TRef>
    TRef Draw(CardCollection<TRef>& cards, std::string_view name) const
    {
        // The first match leaves the deck, so drawing the same name twice gives two different
        // copies, provided the deck has them.
        return cards.Deck.Take(First(cards.Deck, [&](TRef card) { return card.Data(*_state).Name == name; }));
    }

    /// A hideout of a location or power card that is on neither the trail nor among the lairs yet.
    HideoutPtr MakeHideout(std::string_view card, const Names& encounters = {}) const
    {
        // The location card is drawn from the deck, so a place can serve for one hideout only.
        auto hideout = std::make_shared<Hideout>(Draw(_state->LocationCards, card));
        for (const std::string& encounter : encounters)
            hideout->EncounterCards.push_back(Draw(_state->EncounterCards, encounter));
        hideout->SetGameState(*_state);
        return hideout;
    }

    /// Extends the trail at its old end.
    HideoutPtr AddOlderHideout(std::string_view card, const Names& encounters = {}) const
    {
        // The back of the trail is its old end, so each call adds a hideout older than those
        // before. The caller shares the returned hideout with the trail and can still change it
        // there.
        return _state->LocationTrail.emplace_back(MakeHideout(card, encounters));
    }

    void Activate(std::string_view event) const
    {
        // The card goes from the deck straight into play, without passing through a hand.
        _state->EventState.AddInPlayCard(Draw(_state->EventCards, event), 0);
    }

private:
    std::unique_ptr<GameState> _state;
};
}
