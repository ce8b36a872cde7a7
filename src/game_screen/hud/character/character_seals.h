#pragma once

#include "engine/objects/component.h"
#include "runtime/enum.h"
#include "state/fwd.h"

namespace Crovask::Gameplay
{
using namespace Core;

/// What the screen is busy with.
enum class CharacterSealConditions
{
    None = 0,
    ChangingCharacterView = 1 << 0,
    UpdatingPlayerHUD = 1 << 1,
    UpdatingPhase = 1 << 2,
    ResolvingCards = 1 << 3,
    SelectingLocationResolveEffect = 1 << 4,
    MovingCharacter = 1 << 5,
    PlayerConfirmingAction = 1 << 6,
    PassingControl = 1 << 7,
    InCombat = 1 << 8,
    BlockedInTimeline = 1 << 9,
    PerformingAITurn = 1 << 10,
};
CROVASK_FLAGS(CharacterSealConditions);

/// One seat's seal. It is lit while the seat is expected to act or is being ambushed, and shows what ails a hunter.
class CharacterSealContainer : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(int, seat)
    CROVASK_PROPERTY(QString, characterName)
    CROVASK_PROPERTY(bool, highlighted)
    /// Of "bats", "bitten", "defeated" and "delayed".
    CROVASK_PROPERTY(QStringList, conditions)

public:
    using Component::Component;

    void Init();

protected:
    void OnEnabled() override;

private:
    void OnRequestSealHighlightUpdate();
    void OnHunterStateChanged(const Player& player);

    Engine::Injected<ILocalisationService> _localisation;
};

/// The five seals, through which a player looks at another seat. They are blocked while the screen is busy, except
/// while a card waits for a pick on the map: the player may then look round before choosing.
class CharacterSealsUI : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(bool, interactive, true)

public:
    using Component::Component;
    using Conditions = CharacterSealConditions;

    void Init();

    void SetIsChangingCharacterView(bool value) { Set(Conditions::ChangingCharacterView, value); }
    void SetIsUpdatingPlayerHUD(bool value) { Set(Conditions::UpdatingPlayerHUD, value); }
    void SetIsUpdatingPhase(bool value) { Set(Conditions::UpdatingPhase, value); }
    void SetIsResolvingCards(bool value) { Set(Conditions::ResolvingCards, value); }
    void SetIsMovingCharacter(bool value) { Set(Conditions::MovingCharacter, value); }
    void SetIsPlayerConfirmingAction(bool value) { Set(Conditions::PlayerConfirmingAction, value); }
    void SetIsPassingControl(bool value) { Set(Conditions::PassingControl, value); }
    void SetIsBlockedInTimeline(bool value) { Set(Conditions::BlockedInTimeline, value); }
    void SetIsPerformingAITurn(bool value) { Set(Conditions::PerformingAITurn, value); }

protected:
    void OnEnabled() override;

private:
    void Set(Conditions condition, bool value);

    Conditions _interactableConditions = Conditions::None;
};
}
