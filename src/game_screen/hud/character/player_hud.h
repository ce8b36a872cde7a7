#pragma once

#include "game_screen/figures/character_animation_controller.h"
#include "game_screen/hud/character/character_seals.h"

namespace Crovask::Gameplay
{
/// One slot of the character wheel: a portrait, a name, health and bites.
class CharacterContainer : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Gameplay::CharacterAnimationController*, figure)
    CROVASK_PROPERTY(int, seat, NoSeat)
    CROVASK_PROPERTY(QString, characterName)
    CROVASK_PROPERTY(int, health)
    CROVASK_PROPERTY(int, startingHealth, 1)
    CROVASK_PROPERTY(int, bites)
    /// 0 for Morvane.
    CROVASK_PROPERTY(int, maximumBites)

public:
    using Component::Component;

    void Init(const Player& player);
    void UpdateInfo(const Player& player);
    void Clear() { _seat = NoSeat; }
    bool IsEmpty() const { return _seat == NoSeat; }

private:
    Engine::Injected<ILocalisationService> _localisation;
};

/// The character panel. It shows the seat that the screen is viewing, and turns a wheel to bring in another.
class PlayerHUD : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Gameplay::CharacterSealsUI*, characterSealsUI)
    /// A quarter of a turn apart.
    CROVASK_LIST(Crovask::Gameplay::CharacterContainer, characterContainers)
    /// Quarter turns a second.
    CROVASK_PROPERTY(double, characterWheelSpeedScale, 1)

    CROVASK_PROPERTY(double, wheelAngle)
    CROVASK_PROPERTY(int, viewedSeat, NoSeat)
    CROVASK_PROPERTY(bool, portraitInteractive)
    CROVASK_PROPERTY(bool, inCombat)

public:
    static constexpr double CHARACTER_WHEEL_ROTATION_VALUE = -90;

    using Component::Component;

    /// Starts on the scene's game, with nobody shown.
    void Init();

    /// Ends when the seat is in view. `isActivePlayer` tells whether its hand may be seen.
    Task<> UpdateHUD(Player& player, int playerIdx, bool isActivePlayer);
    int CurrentPlayerIndex() const { return std::max(viewedSeat(), 0); }

    Q_INVOKABLE void ChangeViewedUser(int playerIdx);
    Q_INVOKABLE void CharacterPortraitButton();

    /// The portrait stays blocked after the timeline lets go, until the next change of seat.
    void SetIsBlockedInTimeline(bool value);
    Q_INVOKABLE void SetCharacterPortraitButtonsInteractable(bool interactable);

    /// For the hand area, which follows the panel: the arguments of each `UpdateHUD`, as the wheel starts to turn.
    Event<Player&, int, bool> ChangeCards;

protected:
    void OnEnabled() override;

private:
    Task<> BringIn(Player& player, int playerIdx, bool isActivePlayer);
    Task<> RotateCharacterWheel(int turn);
    Task<> SwitchViewTo(int playerIdx);
    CharacterContainer& CurrentContainer() const;
    void OnPlayerStatsChanged(const Player& player);
    void OnCombatEnd();

    Player* _currentPlayer = nullptr;
    /// The changes of seat so far, which tell the slot and the wheel's angle.
    int _turns = 0;
    bool _isSetupPhase = true;
    bool _isBlockedByTimeline = false;
};
}
