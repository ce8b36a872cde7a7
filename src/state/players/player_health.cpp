// Wounds, bites, defeat and the way back through a hospital.

#include "state/players/player.h"

#include "actions/cards/discard_actions.h"
#include "actions/movement/hospital_actions.h"
#include "ai/ai_delegate.h"
#include "controller/flow/card_windows.h"
#include "controller/flow/revealed_cards.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/events/hunter_events.h"
#include "state/events/morvane_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <limits>

namespace Crovask::Core
{
int Player::BiteCount() const
{
    // The side is tested first because HunterCharacterSheet throws for Morvane.
    return IsHunter() ? HunterCharacterSheet().BiteCount : 0;
}

bool Player::HasRemovableBite() const
{
    return IsHunter() && HunterCharacterSheet().HasRemovableBite();
}

bool Player::IsDefeated() const
{
    // Comparing for equality is enough, since ChangeHealth and ChangeBiteCount clamp to these same
    // limits.
    return Health() == 0 || (IsHunter() && BiteCount() == HunterCharacterSheetData().MaximumBiteCount);
}

Task<bool> Player::TakeDamage(int amount)
{
    const PlayerDebugging& debug = _state.Config.DebugConfig.PlayerDebug;
    if ((IsMorvane() && debug.MorvaneReceivesFullDamage()) || debug.HunterReceivesFullDamage())
        amount = Health();

    // With 3 health left, a blow of 3 opens the reactions and a blow of 2 does not. Morvane gets
    // no such chance.
    if (IsHunter() && amount >= Health())
    {
        _state.EventState.AddPendingFatalDamagePlayer(*this);
        co_await OfferReactions(StatusPlayTriggers::PreFatalDamage, EventPlayTriggers::PreFatalDamage,
                                &Player::FatalDamagePrevented);
    }
    // Reads the flag and clears it in one step, so one prevention is spent on one blow. It stands
    // outside the block above, so a flag that was already set also cancels a lesser blow.
    if (std::exchange(FatalDamagePrevented, false))
        co_return false;

    ChangeHealth(-amount);
    co_return true;
}

Task<> Player::IncreaseHealth(int amount)
{
    if (Health() == StartingHealth())
        return Controller().UIDelegate().RunOkDialog("heal_dialog_title", "heal_dialog_full", "{player}",
                                                     {CharacterSheetData().CharacterNameLocalisationKey});
    ChangeHealth(amount);
    return Task<>::Completed();
}

Task<> Player::Bite()
{
    Require(IsHunter(), "Morvane cannot be bitten");
    _state.EventState.AddPendingBittenPlayer(*this);
    co_await OfferReactions(StatusPlayTriggers::PreBitten, EventPlayTriggers::PreBite, &Player::BitePrevented);
    // A prevented bite uses up the flag and leaves the count alone; neither OnMorvaneBite nor the
    // update of revealed cards follows.
    if (std::exchange(BitePrevented, false))
        co_return;

    // Must be read before the count changes. Read afterwards, it would equal the new state and
    // PostBiteCountChange would do nothing.
    const bool alreadyWeakened = IsWeakened();
    ChangeBiteCount(1);
    MorvaneEvents::OnMorvaneBite(*this);
    co_await PostBiteCountChange(alreadyWeakened);
}

Task<> Player::RemoveBite()
{
    return RemoveBites(1);
}

Task<> Player::RemoveAllBites()
{
    // Asks for the whole count, but the clamp in ChangeBiteCount stops at the sheet's
    // MinimumBiteCount, so a hunter whose minimum is above 0 stays bitten.
    return RemoveBites(BiteCount());
}

Task<> Player::MoveToNearestHospitalIfRequired()
{
    // Asked after every move of every hunter: the hunter who stands takes no frame.
    return IsDefeated() ? MoveToNearestHospital() : Task<>::Completed();
}

Task<> Player::MoveToNearestHospital()
{
    // The distances are measured from where the piece stands, so the hospital has to be chosen
    // before SetNode moves it.
    SetNode(co_await ChooseHospital(GetNearestHospitals()));
    co_await Controller().Perform(MoveToHospitalAction(Seat));

    // Written straight to the sheet, so OnHealthChanged is not raised here as it would be by
    // ChangeHealth.
    _sheet->Health = StartingHealth();
    co_await RemoveAllBites();
    co_await Controller().Perform(DiscardItemCardAction(Seat, CardIdsOf(_hand->ItemCards)));
    co_await Controller().Perform(DiscardEventCardAction(Seat, CardIdsOf(_hand->EventCards)));

    HunterEvents::OnHunterRevive(*this);
    PlaceOnBoard();
    // Selecting him again repeats OnPlayerSelected for a hunter who was already selected when he
    // fell.
    if (_selected && IsVisible())
        Select(true, true);
}

/// Status effects answer first; only when none has prevented the harm may anybody play a card.
Task<> Player::OfferReactions(StatusPlayTriggers inCombat, EventPlayTriggers trigger, bool Player::* prevented)
{
    if (_state.CombatState.InCombat)
        co_await _state.CombatState.TriggerStatusEffects(inCombat, _state, Controller());
    // The member pointer names the flag to watch, BitePrevented for Bite and FatalDamagePrevented
    // for TakeDamage. It is only read here; the caller clears it.
    if (!(this->*prevented))
        co_await CheckPlayableCards(trigger, _state, Controller());
}

void Player::ChangeHealth(int amount)
{
    // Remembering the earlier state makes OnHunterDefeated run on the crossing into defeat only. A
    // further blow to a fallen hunter does not raise the influence again.
    const bool wasDefeated = IsDefeated();
    // With a starting health of 8, healing 3 at 7 gives 8, and a blow of 5 at 2 gives 0.
    _sheet->Health = std::clamp(Health() + amount, 0, StartingHealth());
    PlayerEvents::OnHealthChanged(*this);
    if (IsHunter() && IsDefeated() && !wasDefeated)
        OnHunterDefeated();
}

void Player::ChangeBiteCount(int amount)
{
    const bool wasDefeated = IsDefeated();
    const Core::HunterCharacterSheetData& limits = HunterCharacterSheetData();
    HunterCharacterSheet().BiteCount =
        std::clamp(BiteCount() + amount, limits.MinimumBiteCount, limits.MaximumBiteCount);
    HunterEvents::OnBiteCountChanged(*this);
    if (IsDefeated() && !wasDefeated)
        OnHunterDefeated();
}

Task<> Player::RemoveBites(int count)
{
    // The count changes during the call, before the returned task is awaited. With a count of 0
    // the change is still announced, but the revealed cards stay as they are.
    const bool alreadyWeakened = IsWeakened();
    ChangeBiteCount(-count);
    return PostBiteCountChange(alreadyWeakened);
}

/// A weakened hunter has to show Morvane part of his hand; one who recovers hides it again.
Task<> Player::PostBiteCountChange(bool alreadyWeakened)
{
    // Going from 0 bites to 1, or from 1 to 0, updates the cards; going from 1 to 2 does not.
    if (IsWeakened() == alreadyWeakened)
        return Task<>::Completed();
    return UpdateHunterRevealedCards(*this, _state, Controller());
}

void Player::OnHunterDefeated()
{
    PlayerEvents::OnPlayerDeath(*this);
    _state.IncreaseInfluence(_state.Despair + GameConfig::HUNTER_DEFEATED_INFLUENCE);

    // A combat takes its fallen off the board when it ends.
    if (!_state.CombatState.InCombat)
        RemoveFromBoard();
}

/// By road and sea, whatever tokens are in the way. A hospital that cannot be reached is further than any that can.
NodeList Player::GetNearestHospitals() const
{
    NodeList nearest;
    constexpr int unreachable = std::numeric_limits<int>::max();
    // Starting at the unreachable value lets unreachable hospitals tie with it, so when none can
    // be reached all of them are offered.
    int shortest = unreachable;
    const std::vector<int> steps =
        _state.Pathfinding.GetStepsIgnoreBlockers(PathFinder.GetNode(), {ConnectionType::Road, ConnectionType::Sea});
    for (const CVKNode& node : _state.Nodes())
    {
        if (!node.MetaData || !node.MetaData->HasHospital)
            continue;

        const int length = steps.at(node.ID) < 0 ? unreachable : steps[node.ID];
        // A shorter way drops what was gathered, and an equal one joins it. Lengths 4, 2, 2, 5
        // leave the two hospitals at 2, in node order.
        if (length < shortest)
            nearest.clear();
        if (length <= shortest)
        {
            nearest.push_back(&node);
            shortest = length;
        }
    }
    return nearest;
}

Task<const CVKNode*> Player::ChooseHospital(NodeList options)
{
    Require<std::out_of_range>(!options.empty(), "The map has no hospital");
    // A single candidate is taken without asking anybody.
    if (options.size() == 1)
        co_return options.front();

    // Morvane's seat decides, not the hunter's. The callbacks refer to options, which lives in
    // this coroutine's frame and so lasts through the wait.
    const auto answer = co_await Controller().Decide<SelectHunterHospitalAction>(
        MorvaneSeat, {
                         .human = [&](IUIDelegate& view) { return view.MorvaneChooseHunterHospital(options, *this); },
                         .computer = [&] { return AI::AIDelegate::MorvaneChooseHunterHospital(options, Controller()); },
                         .isOffered =
                             [&](const SelectHunterHospitalAction& choice) {
                                 return Contains(Core::Select(options, &CVKNode::ID), choice.HospitalLocationID);
                             },
                     });
    co_return &_state.RequireNode(answer->HospitalLocationID);
}
}
