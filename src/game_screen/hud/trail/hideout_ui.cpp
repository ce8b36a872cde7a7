/*
 * Lays the cards of one hideout on the three places of a trail slot. A new hideout first clears
 * the slot, then `ShowCards` fills it, either at once or after a pause. News about single cards
 * changes only the places concerned, and `_occupied` tells whether there is anything laid out to
 * change.
 */
#include "game_screen/hud/trail/hideout_ui.h"

#include "game_screen/events/scene_game.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
namespace
{
/// The card that a hideout's power card stands for, if there is one.
const ICard* AssociatedCardOf(const Hideout& hideout)
{
    const PowerCard* power = hideout.GetPowerCard();
    return power && power->AssociatedLocation ? &power->AssociatedLocation->GetCard(SceneGame::State()) : nullptr;
}
}

void TrailPlace::ShowCard(const ICard& card, std::optional<CardVisualState> state)
{
    _view->Init(card, state.value_or(card.Revealed ? CardVisualState::Front : CardVisualState::Back));
    _shown = true;
}

void TrailPlace::TurnUpIfRevealed()
{
    // While the trail moves on, the card that lies here is not the one that was revealed.
    if (_shown && _view->BaseCard()->Revealed)
        _view->ChangeState(CardVisualState::Front).Forget();
}

void HideoutUI::Mount(HideoutPtr hideout)
{
    // Clearing comes first because `ShowCards` returns early for an empty space and does not hide
    // a combat card place that it has no use for.
    RemoveHideoutCards();
    _hideout = std::move(hideout);
    ShowCards();
}

Task<> HideoutUI::UpdateHideout(HideoutPtr hideout)
{
    RemoveHideoutCards();
    _hideout = std::move(hideout);
    return _hideout ? Owned([this] { return ShowCardsSoon(); }) : Task<>::Completed();
}

void HideoutUI::UpdateEncounterCards()
{
    // False during the pause of an update as well; past this check `_hideout` is not null.
    if (!_occupied)
        return;

    if (_hideout->HasEncounterCard())
        _encounterPlace->ShowCard(_hideout->EncounterCards.front().GetCard(SceneGame::State()));
    else
        _encounterPlace->Hide();
    UpdateAdditionalCardsLabel();
}

void HideoutUI::RevealLocation()
{
    _locationPlace->TurnUpIfRevealed();
    _combatCardPlace->TurnUpIfRevealed();
}

void HideoutUI::RemoveMorvaneCombatCard()
{
    _combatCardPlace->Hide();
    ShowCards();
}

Task<> HideoutUI::ShowCardsSoon()
{
    // The hideout is read after the pause, so cards laid then belong to the latest one, and none
    // are laid if the space has been emptied meanwhile.
    co_await Delay(ANIMATOR_UPDATE_DELAY);
    ShowCards();
}

void HideoutUI::ShowCards()
{
    if (!_hideout || !SceneGame::IsMounted())
        return;

    // With a power card that names a location, that location's card takes the location place, and
    // the hideout's own location card moves to the combat card place unless a combat card lies
    // there.
    const ICard* associated = AssociatedCardOf(*_hideout);
    _locationPlace->ShowCard(associated ? *associated : _hideout->GetLocationCard());
    if (_hideout->MorvaneCombatCard)
        _combatCardPlace->ShowCard(_hideout->MorvaneCombatCard->GetCard(SceneGame::State()), CardVisualState::Front);
    else if (associated)
        _combatCardPlace->ShowCard(_hideout->GetLocationCard());

    _hasRumourToken = _hideout->HasRumourToken;
    // Must be set before the call below, which does nothing for an unoccupied slot.
    _occupied = true;
    UpdateEncounterCards();
}

void HideoutUI::RemoveHideoutCards()
{
    for (TrailPlace* place : {locationPlace(), encounterPlace(), combatCardPlace()})
        place->Hide();
    _occupied = false;
    _hasRumourToken = false;
    _additionalCards = "";
}

void HideoutUI::UpdateAdditionalCardsLabel()
{
    // One attached card is not counted in the label: two encounters and a combat card make 3 and
    // give "+2", while a lone encounter gives an empty text.
    const auto attached = std::ssize(_hideout->EncounterCards) + (_hideout->HasMorvaneCombatCard() ? 1 : 0) +
                          (AssociatedCardOf(*_hideout) ? 1 : 0);
    _additionalCards = attached > 1 ? _localisation->GetText("symbol_plus") + std::to_string(attached - 1) : "";
}
}
