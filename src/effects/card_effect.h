#pragma once

#include "cards/card_rules.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <string>
#include <string_view>

namespace Crovask::Core::Cards::ResolveEffects
{
/// One resolution of a card, as its effects see it.
struct CardPlay
{
    /// The card's player: the first target.
    int Seat() const { return FirstTarget(Targets); }
    Core::Player& Player() const { return State.PlayerAt(Seat()); }
    /// As `Player`, for a step that fails with this complaint when it is given several.
    Core::Player& OnlyPlayer(std::string_view complaint) const;
    Core::Player& Morvane() const { return State.MorvanePlayer(); }

    CombatState& Combat() const { return State.CombatState; }
    IUIDelegate& View() const { return Controller.UIDelegate(); }
    int SaveVersion() const { return Controller.SaveVersion(); }
    std::string CardNameKey() const { return Card.WithoutLocation().GetNameKey(State); }

    /// Resolves a step that another one holds, for the same card.
    Task<> Resolve(const ICardResolveEffect& effect) const { return effect.Resolve(Targets, Card, State, Controller); }

    Seats Targets;
    CardRef Card;
    GameState& State;
    GameController& Controller;
};

/// A step that may show something, or wait for somebody.
class CardEffect : public ICardResolveEffect
{
public:
    Task<> Resolve(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const final;

private:
    virtual Task<> Run(CardPlay play) const = 0;
};

/// A step that is over at once.
class InstantCardEffect : public ICardResolveEffect
{
public:
    Task<> Resolve(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const final;

private:
    virtual void Apply(const CardPlay& play) const = 0;
};

/// A condition that only looks at the game.
class CardPlayCondition : public ICardResolveEffectConditionParams
{
public:
    Task<bool> ConditionsMet(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const final;

private:
    virtual bool Holds(const CardPlay& play) const = 0;
};

/// Lists a record that an effect cannot work without, so that a card which lacks it is refused when it loads.
template <class Pointer>
void RequiredRecord(Archive& archive, std::string_view name, Pointer& record)
{
    archive.Required(name, record);
    if (!record)
        archive.Refuse(fmt::format("the member \"{}\" may not be null", name));
}

/// The text key of the character's name.
std::string NameKeyOf(const Player& player);

Seats SeatsOf(const PlayerList& players);

/// How many picks a card that wants `wanted` can have from so many candidates.
int PicksAvailable(int wanted, std::size_t candidates);

/// Two piles of different kinds as one list.
template <class First, class Second>
CardRefs Joined(const First& first, const Second& second)
{
    CardRefs cards = ToCardRefs(first);
    cards.insert(cards.end(), second.begin(), second.end());
    return cards;
}

/// The hunters who pass the test, in seat order.
template <class Test>
PlayerList HuntersWhere(GameState& state, Test passes)
{
    PlayerList hunters;
    for (Player& hunter : state.Hunters())
    {
        if (passes(hunter))
            hunters.push_back(&hunter);
    }
    return hunters;
}
}
