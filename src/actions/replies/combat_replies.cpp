/*
 * Takes the choices made around a fight. Most of these actions write their result into
 * state.CombatState when they run: the cards played, the engaged hunter, the targets of an effect
 * or the cancellation. Validate tests seats and card IDs against what stays fixed during a game.
 * Whether a combat card is really at hand is tested in Execute, against the lists of that moment,
 * and a wrong one throws. The bat choice is the exception, a plain yes or no that its asker reads.
 */
#include "actions/replies/combat_replies.h"

#include "actions/shared/card_lists.h"
#include "actions/shared/checks.h"
#include "actions/shared/texts.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "runtime/error.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <fmt/format.h>
#include <utility>

namespace Crovask::Core::GameActions
{
namespace
{
/// A human at this device has laid his card down himself.
void ShowCardChosenElsewhere(Player& chooser, GameController& controller)
{
    if (!controller.IsLocalHuman(chooser))
        controller.UIDelegate().PlaceRemotePlayerChosenCard(chooser);
}
}

HunterSelectCombatCardAction::HunterSelectCombatCardAction(int playerIdx, int combatCardID)
    : IGameAction(playerIdx), CombatCardID(combatCardID)
{}

Task<> HunterSelectCombatCardAction::Execute(GameState& state, GameController& controller)
{
    Player& hunter = state.HunterAt(PlayerIdx);
    // The playable cards are keyed by player, so a hunter without an entry is not taking part in
    // the fight.
    const auto* playable = state.CombatState.HunterPlayableCards.Find(&hunter);
    Require(playable != nullptr, "Hunter {} is not in combat", PlayerIdx);

    // The right side is evaluated first, so a card that is not playable throws before an earlier
    // choice is touched. What is stored is the entry from the playable list and not a reference
    // rebuilt from the ID, which would lose the card's exact kind.
    state.CombatState.HunterChosenCards[&hunter] = RequireHeld(*playable, CombatCardID, "playable this round");
    ShowCardChosenElsewhere(hunter, controller);
    co_return;
}

// A null card passes here, but Execute accepts it only if the playable list itself holds a null
// entry.
void HunterSelectCombatCardAction::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
    RequireCardOrNull(ItemCardRef(CombatCardID), state);
}

void HunterSelectCombatCardAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("CombatCardID", CombatCardID);
}

std::string HunterSelectCombatCardAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), CombatCardID);
}

std::string HunterSelectCombatCardAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/{}", BaseToString(), CardText(ItemCardRef(CombatCardID), state, "ItemCard:Null"));
}

MorvaneSelectCombatOptionsAction::MorvaneSelectCombatOptionsAction(int playerIdx, int engagedHunterIdx,
                                                                   int combatCardID)
    : IGameAction(playerIdx), EngagedHunterIdx(engagedHunterIdx), CombatCardID(combatCardID)
{}

Task<> MorvaneSelectCombatOptionsAction::Execute(GameState& state, GameController& controller)
{
    CombatState& combat = state.CombatState;
    // The flag tells whether there was a real choice of hunter: with one hunter in the fight it is
    // false, with two it is true.
    combat.MorvaneEngagedHunterChoicesHistory.emplace_back(EngagedHunterIdx, combat.Hunters().size() != 1);
    combat.EngagedHunter = &state.HunterAt(EngagedHunterIdx);
    combat.MorvaneChosenCombatCard = RequireHeld(combat.MorvaneCombatHand, CombatCardID, "in Morvane's combat hand");
    ShowCardChosenElsewhere(state.MorvanePlayer(), controller);
    co_return;
}

// The engaged hunter is tested as a seat only, because who is fighting can change before this
// action runs.
void MorvaneSelectCombatOptionsAction::Validate(const GameState& state) const
{
    RequireMorvane(PlayerIdx);
    state.HunterAt(EngagedHunterIdx);
    RequireCardOrNull(MorvaneCombatCardRef(CombatCardID), state);
}

void MorvaneSelectCombatOptionsAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("EngagedHunterIdx", EngagedHunterIdx);
    archive.Member("CombatCardID", CombatCardID);
}

// Seat first, then card: hunter 2 and card 15 end the text in "/2/15".
std::string MorvaneSelectCombatOptionsAction::ToString() const
{
    return fmt::format("{}/{}/{}", BaseToString(), EngagedHunterIdx, CombatCardID);
}

std::string MorvaneSelectCombatOptionsAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/{}/{}", BaseToString(), CharacterName(EngagedHunterIdx, state),
                       CardText(MorvaneCombatCardRef(CombatCardID), state, "MorvaneCombatCard:Null"));
}

PlottingSelectCardAction::PlottingSelectCardAction(int playerIdx, int chosenCardID)
    : IGameAction(playerIdx), ChosenCardID(chosenCardID)
{}

Task<> PlottingSelectCardAction::Execute(GameState& state, GameController&)
{
    // Takes the named card from wherever it lies in the deck, not the top one.
    state.CombatState.MorvaneCombatHand.push_back(
        state.MorvaneCombatCards.Deck.Take(MorvaneCombatCardRef(ChosenCardID)));
    co_return;
}

// Unlike the choice of a card to play, this one cannot be declined: a null card is refused.
void PlottingSelectCardAction::Validate(const GameState& state) const
{
    RequireMorvane(PlayerIdx);
    RequireCard(MorvaneCombatCardRef(ChosenCardID), state);
}

void PlottingSelectCardAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("ChosenCardID", ChosenCardID);
}

SelectCombatCardEffectTargetAction::SelectCombatCardEffectTargetAction(int playerIdx, Seats targetsIdx)
    : IGameAction(playerIdx), TargetsIdx(std::move(targetsIdx))
{}

Task<> SelectCombatCardEffectTargetAction::Execute(GameState& state, GameController&)
{
    // Replaces the whole list, so targets of an earlier effect do not linger and an empty answer
    // clears them. PlayerAt lets Morvane be a target too.
    state.CombatState.CardEffectTargets = Select(TargetsIdx, [&](int seat) { return &state.PlayerAt(seat); });
    co_return;
}

// Either side may choose targets, so any player's seat is accepted as the acting one.
void SelectCombatCardEffectTargetAction::Validate(const GameState& state) const
{
    state.PlayerAt(PlayerIdx);
    RequireSeats(TargetsIdx, state);
}

void SelectCombatCardEffectTargetAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("TargetsIdx", TargetsIdx);
}

CancelCombatAction::CancelCombatAction(int playerIdx, bool choice) : IGameAction(playerIdx), Choice(choice) {}

Task<> CancelCombatAction::Execute(GameState& state, GameController&)
{
    if (Choice)
        state.CombatState.CombatCancelled = true;
    co_return;
}

void CancelCombatAction::Validate(const GameState&) const
{
    RequireMorvane(PlayerIdx);
}

void CancelCombatAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("Choice", Choice);
}

std::string CancelCombatAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), BoolText(Choice));
}

Task<> BecomeDelayedJoinCombatAction::Execute(GameState& state, GameController& controller)
{
    // NoSeat means that nobody joins. The base action still runs in that case, so it has to be
    // able to deal with NoSeat as well.
    if (PlayerIdx != NoSeat)
        state.AddPlayerToCombatState(state.HunterAt(PlayerIdx), controller.SaveVersion());
    co_await BecomeDelayedAction::Execute(state, controller);
}

// Replaces the inherited check, which would let any player answer.
void EscapeAsBatChoiceAction::Validate(const GameState&) const
{
    RequireMorvane(PlayerIdx);
}
}
