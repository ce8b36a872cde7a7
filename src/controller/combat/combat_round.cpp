/*
 * Plays the rounds of a combat: cards are chosen, the engaged hunter's card is compared with
 * Morvane's, and then the cards resolve one by one. `Round` holds nothing but references, so
 * whatever must last from step to step or round to round lives in the combat state. That lets a
 * hunter change his card in the middle of a round through a second, short-lived `Round`. Any step
 * may remove combatants, so pointers and cards read before an await may be out of date after it.
 */
#include "controller/combat/combat_round.h"

#include "actions/replies/combat_replies.h"
#include "ai/ai_delegate.h"
#include "cards/definitions/combat_card_data.h"
#include "cards/definitions/encounter_card_data.h"
#include "controller/combat/status_effects.h"
#include "controller/flow/card_windows.h"
#include "controller/game_controller.h"
#include "controller/log/action_pipeline.h"
#include "controller/ui_delegate.h"
#include "state/events/hunter_events.h"
#include "state/events/morvane_events.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core
{
namespace
{
/// The steps of one round. Any card may take anybody out of the combat, so each step looks at who is still there.
class Round
{
public:
    Round(GameState& state, GameController& controller)
        : _state(state), _controller(controller), _combat(state.CombatState), _morvane(state.MorvanePlayer())
    {}

    // Gives true as soon as the combat is over, also when a side is missing or Morvane has no card
    // before anything is chosen. A round that ends early never reaches `PassCombatRound`, so its
    // choices are not put away there.
    Task<bool> Fight()
    {
        if (_combat.Hunters().empty() || !_combat.Involves(_morvane) || _combat.MorvaneCombatHand.empty())
            co_return true;

        co_await WaitForHunterChooseCombatCards();
        co_await WaitForMorvaneChooseCombatOptions();
        // A choice must have been made by now; `value` throws otherwise.
        const MorvaneCombatCardRef morvaneCard = _combat.MorvaneChosenCombatCard.value();
        co_await View().RevealMorvaneCombatCard(morvaneCard);
        co_await DoRevealEngagedHunterCombatCard(*_combat.EngagedHunter, morvaneCard.Data(_state).Icons);

        // A cancelled card skips Morvane's strike entirely, including its check for defeated
        // hunters.
        if (!_combat.MorvaneCardCancelled() && co_await MorvaneStrikes(morvaneCard))
            co_return true;
        // From version 16 `PassCombatRound` discards the card instead, so it is not yet in the
        // discard pile while the hunters' cards resolve.
        if (_controller.SaveVersion() <= 15)
            _state.MorvaneCombatCards.DiscardToBack(morvaneCard);
        if (co_await HuntersStrike())
            co_return true;

        _combat.PassCombatRound(_state, _controller.SaveVersion());
        // The count already includes this round's card, which `PassCombatRound` has just added.
        co_return std::ssize(_combat.MorvanePlayedCombatCards) >= GameConfig::MAX_MORVANE_COMBAT_CARDS_PLAYED;
    }

    // Works only on a card already chosen this round. In a first round with 5, 7 and 9 playable
    // and 5 chosen, 5 is noted as last turn's card and taken out, and he picks from 7 and 9. If he
    // takes 7, `RestChosenCard` later removes 7 and brings 5 back.
    Task<> HunterChooseNewCombatCard(Player& hunter)
    {
        // Does nothing if each playable card equals the chosen one, as there is nothing to change
        // to. An empty list passes this test too, so the demand for at least one card in
        // `HunterChooseCombatCards` holds after the removal only because some different card
        // remains.
        const ItemCardRef* chosen = _combat.HunterChosenCards.Find(&hunter);
        if (!chosen || std::ranges::all_of(PlayableCards(hunter), [&](ItemCardRef card) { return card == *chosen; }))
            co_return;
        // Copied, because `chosen` points into the map entry that the new choice replaces.
        const ItemCardRef replaced = *chosen;
        _combat.HunterLastTurnChosenCards[&hunter] = replaced;
        co_await View().HideHunterCombatCard(hunter);
        RemoveFirst(PlayableCards(hunter), replaced);
        // No other seats are passed, so only his own answer is awaited.
        co_await HunterChooseCombatCards(hunter, {});
        co_await RevealChosenCard(hunter);
    }

private:
    IUIDelegate& View() const { return _controller.UIDelegate(); }
    std::vector<ItemCardRef>& PlayableCards(Player& hunter) const { return _combat.HunterPlayableCards.At(&hunter); }
    // For hunters who have chosen this round. Where the choice may be missing, `Find` is used
    // instead.
    ItemCardRef ChosenCard(Player& hunter) const { return _combat.HunterChosenCards.At(&hunter); }

    // Combat hands hold items filtered for this data plus the default cards, so a default card
    // must have it as well.
    const ItemCombatCardData& CombatData(ItemCardRef card) const
    {
        const ItemCombatCardData* data = card.Data(_state).AsCombatCard();
        Require(data != nullptr, "{} is no combat card", card.Data(_state).Name);
        return *data;
    }

    // Choosing.

    void AnnounceRemoteChooser(const Player& player) const
    {
        if (_controller.IsRemotePlayer(player))
        {
            View().ShowCombatCentreText("combat_select_card", "{player}",
                                        {player.CharacterSheetData().CharacterNameLocalisationKey});
        }
    }

    // Each turn waits for one answer from any undecided seat. With 1, 2 and 3 undecided, the
    // question goes out under seat 1; if 3 answers first, 1 and 2 remain and seat 1 is asked
    // again.
    Task<> WaitForHunterChooseCombatCards()
    {
        Seats undecided = Select(_combat.Hunters(), &Player::Seat);
        while (!undecided.empty())
        {
            Player& hunter = _state.PlayerAt(undecided.front());
            AnnounceRemoteChooser(hunter);
            erase(undecided, co_await HunterChooseCombatCards(hunter, undecided));
        }
    }

    /// The hunters choose at the same time, so the choice that comes may be another's. Gives the seat that made it.
    Task<int> HunterChooseCombatCards(Player& hunter, Seats alsoChoosing)
    {
        const int seat = hunter.Seat;
        Require(!PlayableCards(hunter).empty(), "The hunter at seat {} has no combat card to choose", seat);
        OpenQuestion question(
            seat,
            Question<HunterSelectCombatCardAction>{
                .human = [&](IUIDelegate& view) { return view.ChooseCombatCard(seat, hunter, PlayableCards(hunter)); },
                .computer = [&] { return AI::AIDelegate::HunterChooseCombatCard(seat, _state, _controller); },
                .isOffered =
                    [&](const auto& choice) {
                        // Checked against the cards of the seat that answered, which need not be
                        // the hunter this question was opened for.
                        return Contains(PlayableCards(_state.PlayerAt(choice.PlayerIdx)),
                                        ItemCardRef(choice.CombatCardID));
                    },
                .showsWaiting = false});
        question.AlsoAsked = std::move(alsoChoosing);
        co_await _controller.Road().RunLeftovers();
        const ActionPtr choice = co_await _controller.Road().Ask(std::move(question));
        // The answer is run before returning, because callers go on to reveal the card it chose.
        co_await _controller.RunAnswer(choice);
        co_return choice->PlayerIdx;
    }

    Task<> WaitForMorvaneChooseCombatOptions()
    {
        AnnounceRemoteChooser(_morvane);
        co_await _controller.Decide<MorvaneSelectCombatOptionsAction>(
            MorvaneSeat,
            {.human = [&](IUIDelegate& view) { return view.MorvaneChooseCombatOptions(_combat.PlayersInCombat); },
             .computer = [&] { return AI::AIDelegate::MorvaneChooseCombatCardAndTarget(_state, _controller); },
             .isOffered =
                 [&](const auto& choice) {
                     // The target must still be in the combat, and the card must be in Morvane's
                     // present hand.
                     return Contains(_combat.Hunters(), &_state.PlayerAt(choice.EngagedHunterIdx)) &&
                            Contains(_combat.MorvaneCombatHand, MorvaneCombatCardRef(choice.CombatCardID));
                 },
             .showsWaiting = false});
    }

    // The showdown.

    Task<> RevealChosenCard(Player& hunter) const
    {
        return View().RevealHunterCombatCard(hunter, ChosenCard(hunter), _combat.PlayersInCombat);
    }

    Task<> Trigger(StatusPlayTriggers trigger) const
    {
        return _combat.TriggerStatusEffects(trigger, _state, _controller);
    }

    /// The hunter's own effects may make him choose another card.
    Task<> TriggerAfterReveal(Player& hunter) const
    {
        return CombatState::TriggerPlayerStatusEffects(hunter, StatusPlayTriggers::PostCombatCardReveal, _state,
                                                       _controller);
    }

    // The effects that depend on the cards shown come first, then the hunter's own, and only then
    // are the two cards compared. Unlike the other hunters, the engaged one gets his card's
    // on-play effect here, before his card resolves.
    Task<> DoRevealEngagedHunterCombatCard(Player& hunter, Symbols::Icons morvaneIcons)
    {
        co_await RevealChosenCard(hunter);
        if (Contains(_controller.DefaultHunterCombatCards(), ChosenCard(hunter)))
            co_await Trigger(StatusPlayTriggers::PreDefaultCombatResolve);
        if (HasFlags(morvaneIcons, Symbols::Icons::Bat))
            co_await Trigger(StatusPlayTriggers::PreEscapeAsBat);
        if (HasFlags(morvaneIcons, Symbols::Icons::Mist))
            co_await Trigger(StatusPlayTriggers::PreEscapeAsMist);
        co_await TriggerAfterReveal(hunter);
        // Once he is out there is no showdown, and his card cancels nothing.
        if (!_combat.Involves(hunter))
            co_return;

        // Read only now, since the effects above may have replaced the card revealed at the start.
        const ItemCardRef card = ChosenCard(hunter);
        // The hunter's card must show all of Morvane's icons, though it may show more. With
        // Morvane at binary 0110, a hunter's 0111 cancels and 0010 does not. An empty icon set
        // would match any card.
        if ((CombatData(card).Icons & morvaneIcons) == morvaneIcons && !_combat.EngagedHunterCardCancelled)
            _combat.MorvaneCardCancellationSource = card;
        if (_combat.MorvaneCardCancelled())
            co_await CheckPlayableCards(EventPlayTriggers::MorvaneCombatCardCancel, _state, _controller);
        co_await _controller.Pipeline().HandOverIfDue();
        co_await View().DisplayShowdownResult(hunter, _combat.MorvaneCardCancelled());
        co_await Trigger(StatusPlayTriggers::HunterCombatCard);
        co_await ApplyOnPlayStatusEffect(card, hunter);
    }

    Task<> ApplyOnPlayStatusEffect(ItemCardRef card, Player& hunter) const
    {
        const CombatStatusEffect* effect = CombatData(card).OnPlayStatusEffect;
        // Most callers await this without a check of their own, so a card with no effect gives a
        // finished task.
        return effect ? AddCharacterStatusEffect(*effect, card, hunter, hunter, _state, _controller)
                      : Task<>::Completed();
    }

    // Resolving. Both strikes answer whether the combat ends with them.

    Task<bool> MorvaneStrikes(MorvaneCombatCardRef card)
    {
        co_await DoResolveMorvaneCombatCard(card);
        const bool escaped = !_combat.Involves(_morvane);
        // Takes defeated hunters out before the end is judged. If that empties the list,
        // `AreAllHuntersDefeated` is true for it as well.
        co_await SetHuntersDefeated(_state, _controller);
        co_return escaped || IsVampireDefeated() || AreAllHuntersDefeated() ||
            _state.Influence == GameConfig::MAX_INFLUENCE;
    }

    Task<> DoResolveMorvaneCombatCard(MorvaneCombatCardRef card)
    {
        const MorvaneCombatCardData& data = card.Data(_state);
        co_await data.Resolve({MorvaneSeat}, card, _state, _controller);
        // Asked after the card has resolved, so it judges the state the card has left behind.
        if (data.IsEffective(_morvane, card, _state, _controller))
            MorvaneEvents::OnMorvaneCardPlayed(data, _morvane);
        // Only an ambushing vampire adds influence, and only for cards that have an amount set.
        if (const VampireEncounterCard* vampire = Vampire(); vampire && vampire->IsAmbushing)
        {
            if (const auto influence = vampire->VampData().AmbushInfluenceFor(data))
                _state.IncreaseInfluence(*influence);
        }
    }

    Task<bool> HuntersStrike()
    {
        // Kept aside because the combat's own pointer becomes null when he is removed. It may
        // already be null if Morvane's strike took him out.
        Player* const engaged = _combat.EngagedHunter;
        if (engaged && !_combat.EngagedHunterCardCancelled)
        {
            co_await RevealChosenCard(*engaged);
            co_await ResolveItem(ChosenCard(*engaged), *engaged);
            if (HuntersAreDone())
                co_return true;
        }
        // Loops over a copy of the list, so removals cannot disturb it. That is also why each
        // hunter is checked again before his turn.
        for (Player* hunter : _combat.Hunters())
        {
            // The engaged hunter has had his turn, or lost it when his card was cancelled.
            if (hunter == engaged)
                continue;
            if (_combat.Involves(*hunter))
                co_await DoResolveHunterCard(*hunter);
            if (HuntersAreDone())
                co_return true;
        }
        co_return false;
    }

    // These cards are shown only now and are not compared with Morvane's icons. Effects after the
    // reveal may still take the hunter out or change his card, hence the check and the later read.
    Task<> DoResolveHunterCard(Player& hunter)
    {
        co_await RevealChosenCard(hunter);
        co_await TriggerAfterReveal(hunter);
        if (!_combat.Involves(hunter))
            co_return;
        const ItemCardRef card = ChosenCard(hunter);
        co_await ResolveItem(card, hunter);
        co_await ApplyOnPlayStatusEffect(card, hunter);
    }

    Task<> ResolveItem(ItemCardRef card, Player& hunter)
    {
        const ItemCardData& data = card.Data(_state);
        co_await data.Resolve(ItemPlayTriggers::CombatCard, {hunter.Seat}, card, _state, _controller);
        HunterEvents::OnHunterCardPlayed(hunter, data);
    }

    // Defeat.

    const VampireEncounterCard* Vampire() const
    {
        return _combat.VampireInCombat ? _combat.VampireInCombat->GetVampireCard(_state) : nullptr;
    }

    bool AreAllHuntersDefeated() const
    {
        return std::ranges::all_of(_combat.Hunters(), [](const Player* hunter) { return hunter->Health() <= 0; });
    }

    // In a vampire's combat the vampire's health decides and Morvane's is ignored; without one,
    // Morvane's own does.
    bool IsVampireDefeated() const { return (Vampire() ? Vampire()->Health : _morvane.Health()) <= 0; }
    bool HuntersAreDone() const { return _combat.Hunters().empty() || IsVampireDefeated(); }

    GameState& _state;
    GameController& _controller;
    CombatState& _combat;
    Player& _morvane;
};
}

Task<bool> RunCombatTurn(GameState& state, GameController& controller)
{
    Round round(state, controller);
    // Awaited here rather than handed on, because the task uses `round`, which lives only as long
    // as this coroutine.
    co_return co_await round.Fight();
}

Task<> HunterChooseNewCombatCard(Player& hunter, GameState& state, GameController& controller)
{
    Round round(state, controller);
    co_await round.HunterChooseNewCombatCard(hunter);
}

Task<> SetHuntersDefeated(GameState& state, GameController& controller)
{
    const auto defeated = Where(state.CombatState.Hunters(), &Player::IsDefeated);
    return defeated.empty() ? Task<>::Completed() : RemoveCharactersFromCombat(defeated, state, controller);
}

// The characters are taken by value so that they last through the awaits. The combat state goes
// first, as the view is told who remains.
Task<> RemoveCharactersFromCombat(std::vector<Player*> characters, GameState& state, GameController& controller)
{
    co_await state.CombatState.RemoveCharactersFromCombat(characters, state, controller);
    co_await controller.UIDelegate().RemoveCharactersFromCombat(characters, state.CombatState.PlayersInCombat);
}
}
