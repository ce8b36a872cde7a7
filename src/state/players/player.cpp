/*
 * Builds one seat of the game and keeps its piece in step with what this device may show. The
 * state changers write their flag or node first, then refresh the piece through
 * UpdateFollowerVisibility or announce the change, so whoever reacts reads the new state.
 * IsVisible is the one place that weighs board, side, selection and phase. The typed accessors for
 * sheet and hand test the seat's side before they cast.
 */
#include "state/players/player.h"

#include "cards/in_play/combat_status_effect.h"
#include "controller/game_controller.h"
#include "controller/morvane_markers.h"
#include "state/events/hunter_events.h"
#include "state/events/morvane_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"

#include <numbers>

namespace Crovask::Core
{
namespace
{
// Gives 0 for a sheet that is not Morvane's. It asks the sheet itself because the constructor
// calls it before the player's own _sheet is filled.
int TrailBoundOf(const CharacterSheet& sheet)
{
    const auto* morvane = dynamic_cast<const MorvaneCharacterSheet*>(&sheet);
    return morvane ? morvane->MorvaneData().MaxNodeTrailCount : 0;
}

// The static_cast checks nothing by itself. Testing the seat is enough only because PlayerSetup
// must bring a sheet and a hand of the seat's side.
template <class Kind, class Part>
Kind& AsHunters(Part& part, const Player& player)
{
    Require(player.IsHunter(), "Morvane is no hunter");
    return static_cast<Kind&>(part);
}

template <class Kind, class Part>
Kind& AsMorvanes(Part& part, const Player& player)
{
    Require(player.IsMorvane(), "Seat {} is not Morvane's", player.Seat);
    return static_cast<Kind&>(part);
}
}

Player::Player(GameState& state, int seat, PlayerSetup setup)
    : Seat(seat),
      Config(state.Config.Players.at(seat)),
      AIDifficulty(setup.Difficulty),
      PathFinder(state.Pathfinding, TrailBoundOf(*setup.Sheet)),
      AIState(*this),
      _state(state),
      _sheet(std::move(setup.Sheet)),
      _hand(std::move(setup.Hand)),
      _revealed(IsHunter())
{
    SubscribeToEvents();
}

void Player::SubscribeToEvents()
{
    if (IsMorvane())
    {
        _subscriptions += MorvaneEvents::RequestReveal.Subscribe(this, &Player::Reveal);
        _subscriptions += MorvaneEvents::RequestHide.Subscribe(this, &Player::Hide);
    }

    // These callbacks capture this. Player can be neither copied nor moved, so the pointer stays
    // right for as long as the player lives.
    PathFinder.OnMovementBeganEvent = [this](ConnectionType type) { PlayerEvents::OnPlayerMovementBegan(*this, type); };
    PathFinder.OnMovementEvent = [this](BoardPoint at) { PlayerEvents::OnPlayerMoved(*this, at); };
    PathFinder.OnMovementEndedEvent = [this] { PlayerEvents::OnPlayerMovementEnded(*this); };
}

GameController& Player::Controller() const
{
    Require(_controller != nullptr, "The game has no controller yet");
    return *_controller;
}

bool Player::IsLocalHuman() const
{
    return Controller().IsLocalHuman(Seat);
}

std::string Player::GetName(const ILocalisationService& localisation, const GameState&) const
{
    return CharacterSheetData().GetLocalisedName(localisation);
}

const HunterCharacterSheet& Player::HunterCharacterSheet() const
{
    // A const unique_ptr still yields a non-const sheet, so the cast compiles here as well; the
    // return type puts the const back.
    return AsHunters<Core::HunterCharacterSheet>(*_sheet, *this);
}

HunterCharacterSheet& Player::HunterCharacterSheet()
{
    return AsHunters<Core::HunterCharacterSheet>(*_sheet, *this);
}

const HunterCharacterSheetData& Player::HunterCharacterSheetData() const
{
    return HunterCharacterSheet().HunterData();
}

const MorvaneCharacterSheetData& Player::MorvaneCharacterSheetData() const
{
    return AsMorvanes<MorvaneCharacterSheet>(*_sheet, *this).MorvaneData();
}

const HunterHand& Player::HunterHand() const
{
    return AsHunters<Core::HunterHand>(*_hand, *this);
}

HunterHand& Player::HunterHand()
{
    return AsHunters<Core::HunterHand>(*_hand, *this);
}

const MorvaneHand& Player::MorvaneHand() const
{
    return AsMorvanes<Core::MorvaneHand>(*_hand, *this);
}

MorvaneHand& Player::MorvaneHand()
{
    return AsMorvanes<Core::MorvaneHand>(*_hand, *this);
}

void Player::SetDelayed(bool delayed)
{
    _isDelayed = delayed;
    if (delayed)
        HunterEvents::OnHunterDelayed(*this);
    else
        HunterEvents::OnHunterUndelayed(*this);
}

void Player::SetImpairedByBats(bool impaired)
{
    _isImpairedByBats = impaired;
    if (impaired)
        HunterEvents::OnHunterImpairedByBats(*this);
    else
        HunterEvents::OnHunterUnimpairedByBats(*this);
}

const CVKNode& Player::RequireLocation() const
{
    Require(Location != nullptr, "Seat {} has not been placed on the map", Seat);
    return *Location;
}

const CVKNode* Player::TargetLocation() const
{
    return Controller().Markers().GetLocationOfMorvaneLocationMarkerForPlayer(Seat);
}

void Player::SetNode(const CVKNode* node)
{
    // Location and the pathfinder's node change together, while _onGameBoard is left alone. A
    // defeated hunter can thus be moved while off the board and shown later by PlaceOnBoard.
    Location = node;
    PathFinder.SetNode(node);
}

void Player::PlaceOnBoardAtNode(const CVKNode* node)
{
    PathFinder.SetInitialNode(node);
    Location = node;
    PlaceOnBoard();
}

void Player::PlaceOnBoard()
{
    _onGameBoard = true;
    UpdateFollowerVisibility();
}

void Player::RemoveFromBoard()
{
    _onGameBoard = false;
    UpdateFollowerVisibility();
}

Task<> Player::Reveal()
{
    // The exchange stores true and returns the old value, so a second Reveal in a row ends here
    // without an event. This is no coroutine: the flag and the piece change during the call, and
    // the returned task covers only the event.
    if (std::exchange(_revealed, true))
        return Task<>::Completed();
    UpdateFollowerVisibility();
    return PlayerEvents::OnPlayerRevealed(*this);
}

Task<> Player::Hide()
{
    // The mirror of Reveal: hiding a player who is already hidden announces nothing. For a hunter
    // the flag makes no difference to IsVisible, which tests the side as well.
    if (!std::exchange(_revealed, false))
        return Task<>::Completed();
    UpdateFollowerVisibility();
    return PlayerEvents::OnPlayerHidden(*this);
}

bool Player::IsVisible() const
{
    // Being off the board outweighs everything below, the debug setting included.
    if (!_onGameBoard)
        return false;
    if (IsHunter() || _revealed)
        return true;

    // Where his player is the only one at this machine, nobody here is kept from the figure: he sees it all game. On a
    // device that hunters share, it shows only while it is his to move.
    if (_controller && _controller->Seating().IsOnlyLocalHumanMorvane())
        return true;
    const bool isHisToMove =
        _state.IsSetupPhase() || _state.Turn.IsMorvanePhase() || _state.CombatState.EscapeAsBatResolved();
    // IsLocalHuman throws while there is no controller, so it is asked last, once the player is
    // selected and it is his turn to move.
    return (_selected && isHisToMove && IsLocalHuman()) || _state.Config.DebugConfig.PlayerDebug.MorvaneAlwaysVisible();
}

void Player::Select(bool enableActionButtons, bool triggerAutoActions)
{
    // IsVisible reads _selected, so the flag must change before the refresh. For a hidden Morvane
    // this can be what shows the figure, and Unselect what hides it again.
    _selected = true;
    UpdateFollowerVisibility();
    PlayerEvents::OnPlayerSelected(*this, enableActionButtons, triggerAutoActions);
}

void Player::Unselect()
{
    _selected = false;
    UpdateFollowerVisibility();
}

void Player::SetControlActive(bool active) const
{
    if (Config.InputUser)
        Config.InputUser->SetUserActive(active);
}

void Player::UpdatePositionAndScaleForIndexAtLocaton(int index, int count)
{
    // The angle is divided by count - 1, which for a single piece would be 0/0. Three pieces get
    // the angles 0, pi/2 and pi.
    Require(count >= 2, "It takes two pieces to fan out");

    // From the east of the location round its south to the west.
    const float angle = std::numbers::pi_v<float> * static_cast<float>(index) / static_cast<float>(count - 1);
    const BoardPoint direction{std::cos(angle), std::sin(angle)};
    // Pieces that share a node are drawn at half scale; ResetPositionAndScale undoes both the
    // offset and the scale.
    PathFinder.UpdateGraphics(direction * _state.Pathfinding.Map().Pieces.FanOutRadius, 0.5F);
}

void Player::CalculateHash(Hasher& hasher) const
{
    // The call is virtual, so the hand of either side adds its own cards. The order of the
    // additions is part of the result: moving a line here changes the hash of an unchanged game.
    _hand->CalculateHash(hasher, _state);
    for (const StatusEffectPtr& effect : CombatStatusEffects)
        hasher.Add(effect->SourceICard->ID);
    for (const CardRef card : PeekedCards)
        hasher.Add(card.ID);

    // Saved hashes leave out whether he is delayed.
    hasher.Add({Location ? Location->ID : 0, IsMesmerized, Health(), BiteCount(), BitePrevented, FatalDamagePrevented,
                InHospital, _isImpairedByBats});
}
}
