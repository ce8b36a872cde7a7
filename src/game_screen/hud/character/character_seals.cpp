/*
 * Keeps the seals in step with the game: a seal recomputes its highlight on request and its
 * conditions when a hunter's state changes, while the panel decides whether the seals are
 * interactive. The panel gathers the reasons for being busy as bits in one mask, set partly by its
 * own subscriptions and partly through its setters. Init needs a mounted game, since it reads the
 * players from the scene.
 */
#include "game_screen/hud/character/character_seals.h"

#include "game_screen/events/scene_game.h"
#include "game_screen/events/ui_events.h"
#include "game_screen/hud/character/hunter_conditions.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Gameplay
{
void CharacterSealContainer::Init()
{
    const Player& player = SceneGame::State().PlayerAt(_seat);
    _characterName = player.CharacterSheetData().GetLocalisedName(*_localisation);
    OnRequestSealHighlightUpdate();
    OnHunterStateChanged(player);
}

void CharacterSealContainer::OnEnabled()
{
    _whileEnabled +=
        UIEvents::RequestSealHighlightUpdate.Subscribe(this, &CharacterSealContainer::OnRequestSealHighlightUpdate);
    WatchHunterConditions(_whileEnabled, [this](const Player& player) { OnHunterStateChanged(player); });
}

void CharacterSealContainer::OnRequestSealHighlightUpdate()
{
    if (!SceneGame::IsMounted())
        return;

    Player* player = &SceneGame::State().PlayerAt(_seat);
    // An ambush takes precedence: the ambushed hunter's seal alone is lit, whoever is due to act
    // next.
    if (const Player* ambushed = SceneGame::State().EncounterState.HunterBeingAmbushed)
        _highlighted = ambushed == player;
    else
        _highlighted = SceneGame::LocalPlayer() && Contains(SceneGame::LocalPlayer()->GetNextPlayers(), player);
}

void CharacterSealContainer::OnHunterStateChanged(const Player& player)
{
    // A replay passes through many states that nobody sees, and the seals are made afresh from the last when mounted.
    if (SceneGame::IsMounted() && player.Seat == _seat)
        _conditions = ConditionsOf(player);
}

void CharacterSealsUI::Init()
{
    for (CharacterSealContainer* seal : Engine::FindAllBelow<CharacterSealContainer>(this))
        seal->Init();
}

void CharacterSealsUI::OnEnabled()
{
    _whileEnabled += UIEvents::CombatStart.Subscribe([this] { Set(Conditions::InCombat, true); });
    _whileEnabled += UIEvents::CombatEnd.Subscribe([this] { Set(Conditions::InCombat, false); });
    _whileEnabled += UIEvents::SelectingLocationResolveEffect.Subscribe(
        [this](bool selecting) { Set(Conditions::SelectingLocationResolveEffect, selecting); });
}

void CharacterSealsUI::Set(Conditions condition, bool value)
{
    // A condition is one bit, not a count, so a single false clears it however often it was set.
    _interactableConditions = value ? _interactableConditions | condition : _interactableConditions & ~condition;

    // Both bits must be set and no other: 8 | 16 = 24 leaves the seals interactive, while 8 alone,
    // or 24 with InCombat added (280), blocks them.
    const Conditions pickingForACard = Conditions::ResolvingCards | Conditions::SelectingLocationResolveEffect;
    _interactive = _interactableConditions == Conditions::None || _interactableConditions == pickingForACard;
}
}
