/*
 * Copies what a space shows into properties and keeps a SpaceLook of the same moment.
 * HasFallenBehind compares that with the space as it is now, and Redraw runs Setup again for the
 * same space.
 */
#include "dialogs/choices/hideout_dialog_ui.h"

#include "state/game_state.h"

namespace Crovask::Gameplay
{
std::vector<std::pair<const Core::ICard*, bool>> FacesOf(const CardList& cards)
{
    // The flag is copied, so a card that turns over later makes the stored list differ from a new
    // one.
    std::vector<std::pair<const Core::ICard*, bool>> faces;
    for (const Core::ICard* card : cards)
        faces.emplace_back(card, card->Revealed);
    return faces;
}

SpaceLook SpaceLook::Of(const Core::HideoutPtr& hideout)
{
    if (!hideout)
        return {};
    return {.Cards = FacesOf(hideout->GetAttachedCards()), .RumourToken = hideout->HasRumourToken};
}

void HideoutDialogUI::Redraw(const Core::GameState& state)
{
    // Setup clears the choice, so it is kept here and put back.
    const bool wasChosen = chosen();
    Setup(_hideout, respectRevealedState(), state, offered());
    _chosen = wasChosen;
}

void HideoutDialogUI::Setup(Core::HideoutPtr hideout, bool respectRevealedState, const Core::GameState& state,
                            bool offered)
{
    // The old cards go first, so that none is seen under the other side's rule.
    _topCard = QVariant();
    _bottomCard = QVariant();
    _hideout = std::move(hideout);
    _respectRevealedState = respectRevealedState;
    _occupied = _hideout != nullptr;
    // An empty space is never offered, even if a null stands among the choices.
    _offered = offered && occupied();
    _chosen = false;
    _hasRumourToken = occupied() && _hideout->HasRumourToken;
    _encounterCount = occupied() ? static_cast<int>(_hideout->EncounterCards.size()) : 0;
    _cards = occupied() ? _hideout->GetAttachedCards() : CardList();
    _look = SpaceLook::Of(_hideout);
    if (!occupied())
        return;

    const Core::PowerCard* power = _hideout->GetPowerCard();
    // Such a power card is shown under its own location, and the combat card is then left out.
    if (power && power->AssociatedLocation)
    {
        _topCard = ToHandle(&power->AssociatedLocation->GetCard(state));
        _bottomCard = ToHandle(power);
        return;
    }
    _topCard = ToHandle(&_hideout->GetLocationCard());
    if (_hideout->HasMorvaneCombatCard())
        _bottomCard = ToHandle(&_hideout->MorvaneCombatCard->GetCard(state));
}
}
