/*
 * Two components for the hunters' markers. The first moves and reveals a seat's marker when an
 * event names a point, and one of its three events also waits so that the marker can be seen. The
 * second combines four flags, fed by game, selection, combat and card events, into one property
 * that says whether placing is offered.
 */
#include "game_screen/map/pieces/morvane_location_markers.h"

#include "cards/card_events.h"
#include "game_screen/events/ui_events.h"
#include "game_screen/map/board_geometry.h"
#include "state/events/game_events.h"
#include "state/events/hunter_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
namespace
{
constexpr Seconds TimeToSeeMarker{0.5};

// Computer hunters and hunters played from elsewhere do not count.
bool IsHumanHunter(const Player& player)
{
    return player.IsHunter() && player.IsLocalHuman();
}
}

void MorvaneLocationMarkerController::OnCreated()
{
    _whileAlive +=
        HunterEvents::InitMorvaneLocationMarker.Subscribe(this, &MorvaneLocationMarkerController::ShowMarker);
    _whileAlive +=
        GameChatEvents::PlaceMorvaneLocationMarker.Subscribe(this, &MorvaneLocationMarkerController::ShowMarker);
    _whileAlive +=
        HunterEvents::PlaceMorvaneLocationMarker.Subscribe(this, &MorvaneLocationMarkerController::PlaceMarker);
}

void MorvaneLocationMarkerController::ShowMarker(int seat, BoardPoint position)
{
    // The seat is the index among the child items, so the order of the children matters. An index
    // outside the list gives null, which the check below reports.
    QQuickItem* marker = childItems().value(seat);
    Require(marker != nullptr, "Seat {} has no marker", seat);
    marker->setPosition(ToPoint(position));
    SetActive(marker, true);
}

// Whoever awaits this goes on half a second after the marker has appeared.
Task<> MorvaneLocationMarkerController::PlaceMarker(int seat, BoardPoint position)
{
    ShowMarker(seat, position);
    co_await Delay(TimeToSeeMarker);
}

void MorvaneLocationMarkerButtonController::Init(const GameState& state)
{
    // Set before the call below, which works out the property from all four flags and so needs
    // this one to be right already.
    _gameSetupComplete = !state.IsSetupPhase();
    SetAndUpdate(_humanHunterSelected, std::ranges::any_of(state.Players, [](const Player& player) {
                     return player.IsSelected() && IsHumanHunter(player);
                 }));
}

void MorvaneLocationMarkerButtonController::OnCreated()
{
    _whileAlive += GameEvents::SetupComplete.Subscribe([this] { _gameSetupComplete = true; });
    _whileAlive += PlayerEvents::PlayerSelectedSimple.Subscribe(
        [this](const Player& player) { SetAndUpdate(_humanHunterSelected, IsHumanHunter(player)); });
    _whileAlive += UIEvents::CombatStart.Subscribe([this] { SetAndUpdate(_inCombat, true); });
    _whileAlive += UIEvents::CombatEnd.Subscribe([this] { SetAndUpdate(_inCombat, false); });
    _whileAlive += CardEvents::ResolvingCards.Subscribe([this](bool value) { SetAndUpdate(_resolvingCards, value); });
}

// Takes the flag by reference so that a change and the new result go together. With set-up done
// and a human hunter selected, the start of combat turns the property off; its end turns it on
// again unless cards are still resolving.
void MorvaneLocationMarkerButtonController::SetAndUpdate(bool& flag, bool value)
{
    flag = value;
    _morvaneMarkerPlacementEnabled = _gameSetupComplete && _humanHunterSelected && !_inCombat && !_resolvingCards;
}
}
