#include "dialogs/choices/hideout_dialog_ui.h"

#include "state/game_state.h"

namespace Crovask::Gameplay
{
void HideoutDialogUI::Setup(Core::HideoutPtr hideout, bool respectRevealedState, const Core::GameState& state,
                            bool offered)
{
    // The old cards go first, so that none is seen under the other side's rule.
    _topCard = QVariant();
    _bottomCard = QVariant();
    _hideout = std::move(hideout);
    _respectRevealedState = respectRevealedState;
    _occupied = _hideout != nullptr;
    _offered = offered && occupied();
    _chosen = false;
    _hasRumourToken = occupied() && _hideout->HasRumourToken;
    _encounterCount = occupied() ? static_cast<int>(_hideout->EncounterCards.size()) : 0;
    _cards = occupied() ? _hideout->GetAttachedCards() : CardList();
    if (!occupied())
        return;

    const Core::PowerCard* power = _hideout->GetPowerCard();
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
