/*
 * Shows one player's character at a time on a wheel of slots. UpdateHUD starts a turn when the
 * player differs from the one shown: BringIn fills the next slot, rotates the wheel to it and then
 * clears the others. The turn counter picks the slot, sets the target angle and tells a running
 * turn that a later one has begun. A request to view another seat goes through ChangeViewedUser to
 * the local player's interface, and changes of health or bites refresh the slot in view, except
 * during combat.
 */
#include "game_screen/hud/character/player_hud.h"

#include "game_screen/events/scene_game.h"
#include "game_screen/events/ui_events.h"
#include "runtime/scope_exit.h"
#include "state/events/hunter_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"

#include <cmath>

namespace Crovask::Gameplay
{
void CharacterContainer::Init(const Player& player)
{
    _characterName = player.CharacterSheetData().GetLocalisedName(*_localisation);
    _startingHealth = player.StartingHealth();
    _maximumBites = player.IsHunter() ? player.HunterCharacterSheetData().MaximumBiteCount : 0;
    _health = player.Health();
    _bites = player.BiteCount();
    _seat = player.Seat;
    _figure->Show(player.CharacterSheetData().CombatFigure, player.IsHunter(), health(), startingHealth());
    _figure->SetBittenState(player.IsWeakened());
}

void CharacterContainer::UpdateInfo(const Player& player)
{
    // Compared before the shown health is overwritten, as a loss makes the figure flinch.
    const bool wasHurt = player.Health() < _health;
    _health = player.Health();
    _bites = player.BiteCount();
    _figure->SetBittenState(player.IsWeakened());
    Run([&] { return _figure->SetDamageLevel(health(), startingHealth(), wasHurt); });
}

void PlayerHUD::Init()
{
    // With no player remembered, the next UpdateHUD brings its character in even if it is the one
    // last shown.
    _currentPlayer = nullptr;
    _viewedSeat = NoSeat;
    _isSetupPhase = SceneGame::State().IsSetupPhase();
}

Task<> PlayerHUD::UpdateHUD(Player& player, int playerIdx, bool isActivePlayer)
{
    if (&player != _currentPlayer)
        return Owned([&] { return BringIn(player, playerIdx, isActivePlayer); });

    ChangeCards.Raise(player, playerIdx, isActivePlayer);
    return Task<>::Completed();
}

void PlayerHUD::ChangeViewedUser(int playerIdx)
{
    if (playerIdx != CurrentPlayerIndex() && SceneGame::LocalPlayer())
        Run([this, playerIdx] { return SwitchViewTo(playerIdx); });
}

void PlayerHUD::CharacterPortraitButton()
{
    if (_currentPlayer && SceneGame::LocalPlayer())
        SceneGame::LocalPlayer()->RunViewCharacterDialog(*_currentPlayer).Forget();
}

void PlayerHUD::SetIsBlockedInTimeline(bool value)
{
    _isBlockedByTimeline = value;
    _characterSealsUI->SetIsBlockedInTimeline(value);
    _portraitInteractive = false;
}

void PlayerHUD::SetCharacterPortraitButtonsInteractable(bool interactable)
{
    _portraitInteractive = interactable && !_isBlockedByTimeline;
}

void PlayerHUD::OnEnabled()
{
    _whileEnabled += UIEvents::CombatStart.Subscribe([this] { _inCombat = true; });
    _whileEnabled += UIEvents::CombatEnd.Subscribe(this, &PlayerHUD::OnCombatEnd);
    _whileEnabled += PlayerEvents::HealthChanged.Subscribe(this, &PlayerHUD::OnPlayerStatsChanged);
    _whileEnabled += HunterEvents::BiteCountChanged.Subscribe(this, &PlayerHUD::OnPlayerStatsChanged);
    _whileEnabled +=
        GameState::OnSetupPhaseStateChanged.Subscribe([this](bool isSetupPhase) { _isSetupPhase = isSetupPhase; });
}

Task<> PlayerHUD::BringIn(Player& player, int playerIdx, bool isActivePlayer)
{
    const int turn = ++_turns;
    _characterSealsUI->SetIsUpdatingPlayerHUD(true);
    _portraitInteractive = false;
    // The release is left to the latest turn; an earlier one ending would unlock the seals and the
    // portrait while the wheel still moves.
    const ScopeExit release([this, turn] {
        if (turn != _turns)
            return;
        SetCharacterPortraitButtonsInteractable(!_isSetupPhase);
        _characterSealsUI->SetIsUpdatingPlayerHUD(false);
    });

    _currentPlayer = &player;
    _viewedSeat = playerIdx;
    CurrentContainer().Init(player);
    ChangeCards.Raise(player, playerIdx, isActivePlayer);
    co_await RotateCharacterWheel(turn);

    for (CharacterContainer* container : _characterContainers)
    {
        // A superseded turn clears nothing, and leaves the slots to the later one.
        if (turn == _turns && container != &CurrentContainer())
            container->Clear();
    }
}

/// Gives way to a later turn, which carries on from wherever the wheel then stands.
Task<> PlayerHUD::RotateCharacterWheel(int turn)
{
    const double start = _wheelAngle;
    for (double time = 0; time < 1 && turn == _turns;)
    {
        time = std::min(1.0, time + Scheduler::Current().DeltaTime().count() * _characterWheelSpeedScale);
        // The target is absolute: if turn 3 begins while turn 2 stands at 1.5 steps, the wheel
        // goes from 1.5 to 3 steps in the usual time.
        _wheelAngle = std::lerp(start, turn * CHARACTER_WHEEL_ROTATION_VALUE, time);
        co_await NextFrame();
    }
}

Task<> PlayerHUD::SwitchViewTo(int playerIdx)
{
    _characterSealsUI->SetIsChangingCharacterView(true);
    _portraitInteractive = false;
    const ScopeExit release([this] {
        SetCharacterPortraitButtonsInteractable(true);
        _characterSealsUI->SetIsChangingCharacterView(false);
    });
    co_await SceneGame::LocalPlayer()->OnSealPressed(playerIdx);
}

CharacterContainer& PlayerHUD::CurrentContainer() const
{
    Require(!_characterContainers.empty(), "The character wheel has no slots");
    // A turn is counted before its slot is used, so turn 1 takes slot 0, and with three slots turn
    // 4 takes slot 0 again.
    return *_characterContainers[(_turns - 1) % _characterContainers.size()];
}

void PlayerHUD::OnPlayerStatsChanged(const Player& player)
{
    if (!_inCombat && &player == _currentPlayer)
        CurrentContainer().UpdateInfo(player);
}

void PlayerHUD::OnCombatEnd()
{
    _inCombat = false;
    // The flag is cleared first, or the update would be ignored. Changes made in combat arrive as
    // one: health falling from 8 to 5 and rising to 6 counts as a single loss, from 8 to 6.
    if (_currentPlayer)
        OnPlayerStatsChanged(*_currentPlayer);
}
}
