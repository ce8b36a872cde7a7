#include "local_player/bars/action_bars.h"

#include "actions/movement/hospital_actions.h"
#include "controller/flow/turn_order.h"
#include "controller/log/action_pipeline.h"
#include "controller/remote/remote_play.h"
#include "engine/input/input.h"
#include "engine/objects/objects.h"
#include "engine/selection/selectable.h"
#include "engine/selection/selection.h"
#include "engine/text.h"
#include "game_screen/events/button_events.h"
#include "local_player/bars/bar_buttons.h"
#include "local_player/bars/turn_status.h"
#include "local_player/core/hot_seat.h"
#include "local_player/hunter/hunter_status.h"
#include "local_player/hunter/hunter_turn.h"
#include "local_player/morvane/morvane_turn.h"
#include "local_player/movement/map_picks.h"
#include "state/sequences.h"
#include "ui_toolkit/selection/selectable_group.h"

namespace Crovask::Gameplay
{
namespace
{
/// Seconds for which an action of this machine may wait for the room before the bar says that it is on its way.
constexpr double SendingAfter = 0.5;

std::span<const BarButton> ButtonsOf(ActionBars::Bar bar)
{
    switch (bar)
    {
    case ActionBars::Bar::Hunter: return HunterButtons();
    case ActionBars::Bar::Travel: return TravelButtons();
    case ActionBars::Bar::Morvane: return MorvaneButtons();
    case ActionBars::Bar::Aside: return AsideButtons();
    case ActionBars::Bar::None: break;
    }
    return {};
}

/// The local human whose turn action the game is waiting for, or `NoSeat`.
int AwaitedSeat(const PlayerContext& context)
{
    if (!context.AwaitsTurnAction())
        return NoSeat;
    const int next = GetNextPlayerIdx(context.State(), context.Controller());
    const bool mayAct = context.State().Turn.IsMorvanePhase() || !context.State().AllHuntersFinishedActions();
    return mayAct && context.Controller().IsLocalHuman(next) ? next : NoSeat;
}

/// A pick on the map that can be left does not keep the player from his other buttons.
bool IsOccupied(const PlayerContext& context)
{
    return context.IsBusy() && !context.Picks().CanCancel();
}
}

void ActionBars::Update(double deltaTime)
{
    if (!_context || !_context->IsMounted())
        return;
    // The pause holds the bar as it stands, but for the room lost for good: the notice of it comes over the pause,
    // and what lies beneath must no longer say whose turn it is.
    if (_context->Controller().Pipeline().Paused)
    {
        if (_context->IsRoomLost())
            UpdateUIButtons();
        return;
    }
    const RemotePlay* remote = _context->Controller().Remote();
    _unconfirmedFor = remote && remote->AwaitsConfirmation() ? _unconfirmedFor + deltaTime : 0;
    if (!_context->AwaitsTurnAction())
        _context->Picks().StopWaitingForSelectLocationIfRequired();
    if (!_context->IsBusy() && !_context->IsRoomLost())
    {
        _placesMarker = false;
        _chosen = QString();
        BringTurnToItsPlayer();
    }
    if (!_context->IsBusy() && !_context->IsRoomLost())
        StartAutomaticPrompt();
    UpdateUIButtons();
    CheckShortcutKeys();
}

// Once after each action, whatever its prompts did with the screen and the device. After that he may look around.
void ActionBars::BringTurnToItsPlayer()
{
    const int awaited = AwaitedSeat(*_context);
    const int logSize = _context->Controller().Pipeline().ActionLog().Size();
    if (awaited == NoSeat || std::exchange(_settledAt, logSize) == logSize)
        return;
    _choosesWayToTravel = false;
    if (!_context->Seat().IsWith(awaited) || _context->Seat().PassedToPlayerIdx() != awaited)
        _context->Run([&] { return _context->Seat().SwitchToPlayer(awaited, true); });
}

void ActionBars::StartAutomaticPrompt()
{
    const int awaited = AwaitedSeat(*_context);
    if (awaited == NoSeat || !_context->Seat().IsWith(awaited))
        return;
    // Refused, the same turn would be refused again, and its notice shown again after every OK. As the computer is, the
    // player is not prompted for it again until something is logged; he has his bar meanwhile.
    if (_context->Controller().Pipeline().StandsRefused(awaited))
        return;
    const Player& player = _context->State().PlayerAt(awaited);
    if (player.IsMorvane() && _context->State().IsMorvaneCornered())
        _context->Run([&] { return LocalMorvaneIsCornered(*_context); });
    else if (player.IsHunter() && HasForcedAction(player, _context->State()))
        _context->Run([&] { return TakeForcedAction(*_context, player); });
}

void ActionBars::UpdateUIButtons()
{
    const Bar before = bar();
    const Bar shown = BarToShow();
    _usable = UsableButtons(shown);
    _bar = shown;
    if (bar() == Bar::Hunter)
        _atSea = _context->State().PlayerAt(_context->Seat().PlayerIdx()).IsAtSea();

    const TurnStatus status = bar() == Bar::None || bar() == Bar::Aside ? StatusOfGame(*_context)
                                                                        : StatusOfTurn(*_context, bar() == Bar::Travel);
    _seat = status.Seat;
    _status = status.Text;
    // What was pressed waits for the room to take it, as over a line that has gone quiet: it is on its way, and
    // nothing else is asked of this machine meanwhile. A moment's wait, as every action has, says nothing.
    if (bar() == Bar::None && _unconfirmedFor > SendingAfter && !_context->IsRoomLost())
    {
        _seat = _context->Seat().PlayerIdx();
        _status = QString::fromStdString(_context->Text("turn_sending"));
    }
    if ((before == Bar::Hunter) != (bar() == Bar::Hunter))
        UIEvents::OnActionButtonsActive(bar() == Bar::Hunter);
    if (bar() != before && Engine::Selection::Current().IsNavigating())
    {
        for (UI::SelectableGroup* row : Engine::FindAllBelow<UI::SelectableGroup>(this))
            row->SelectFirstInteractable();
    }
}

ActionBars::Bar ActionBars::BarToShow() const
{
    if (_context->IsRoomLost())
        return Bar::None;
    if (_context->Picks().InterruptedSeat() != NoSeat || (_placesMarker && _context->Picks().CanCancel()))
        return Bar::Aside;

    const int awaited = AwaitedSeat(*_context);
    if (awaited == NoSeat || IsOccupied(*_context))
        return Bar::None;
    if (!_context->Seat().IsWith(awaited))
        return Bar::Aside;
    if (awaited == MorvaneSeat)
        return Bar::Morvane;
    return _choosesWayToTravel ? Bar::Travel : Bar::Hunter;
}

QStringList ActionBars::UsableButtons(Bar shown) const
{
    QStringList names;
    const GameState& state = _context->State();
    for (const BarButton& button : ButtonsOf(shown))
    {
        if (button.IsUsable(state.PlayerAt(_context->Seat().PlayerIdx()), state, _context->Controller()))
            names.push_back(button.Name);
    }
    return names;
}

void ActionBars::Press(const QString& name)
{
    UpdateUIButtons();
    if (!usable().contains(name))
        return;

    const BarButton& button = *std::ranges::find(ButtonsOf(bar()), name, &BarButton::Name);
    _context->Picks().StopWaitingForSelectLocationIfRequired();
    _chosen = name;
    if (button.Press)
        _context->Run([&] { return button.Press(*_context); });
    else if (bar() == Bar::Hunter)
        EnterChooseLocationButton();
    else if (bar() == Bar::Travel)
        ExitChooseLocationButton();
    else
        ReturnToTurn();
    UpdateUIButtons();
}

void ActionBars::EnterChooseLocationButton()
{
    const Player& hunter = _context->State().PlayerAt(_context->Seat().PlayerIdx());
    if (hunter.InHospital)
    {
        _context->Run([&] { return _context->Enqueue(MoveFromHospitalAction(hunter.Seat)); });
        return;
    }
    _choosesWayToTravel = true;
    ButtonEvents::OnMoveActionPressed();
}

void ActionBars::ExitChooseLocationButton()
{
    if (!_context || bar() == Bar::None)
        return;
    _choosesWayToTravel = false;
    _context->Picks().StopWaitingForSelectLocationIfRequired();
}

void ActionBars::ReturnToTurn()
{
    HotSeat& seats = _context->Seat();
    if (const int picking = _context->Picks().InterruptedSeat(); picking != NoSeat)
        _context->Run([&] { return seats.SwitchToPlayer(picking, false); });
    else if (const int awaited = AwaitedSeat(*_context); awaited != NoSeat && !seats.IsWith(awaited))
        _context->Run([&] { return seats.SwitchToPlayer(awaited, true); });
}

bool ActionBars::CanPlaceMarker() const
{
    const int holder = _context->Seat().PassedToPlayerIdx();
    return holder != NoSeat && holder != MorvaneSeat && _context->AwaitsTurnAction() && !IsOccupied(*_context);
}

void ActionBars::PressMarkerButton()
{
    if (!CanPlaceMarker())
        return;
    const bool wasPlacing = std::exchange(_placesMarker, true);
    ExitChooseLocationButton();
    if (!wasPlacing)
        _context->Run([this] { return MorvaneLocationMarkerButton(*_context); });
}

void ActionBars::CheckShortcutKeys()
{
    const Engine::Keyboard& keys = Engine::Input::Current().Keys();
    for (int index = 0; index < ShortcutKeyCount; ++index)
    {
        const bool isHeld = keys.IsHeld(static_cast<Qt::Key>(Qt::Key_1 + index));
        const bool wasReleased = std::exchange(_heldKeys[index], isHeld) && !isHeld;
        const std::span<const BarButton> buttons = ButtonsOf(bar());
        if (wasReleased && index < std::ssize(buttons) && isEnabled() && Engine::Selection::Current().Admits(*this))
            PressByKey(buttons[index].Name);
    }
}

// A key presses the button as the pointer does, so that whoever waits for the button's press, such as a lesson's step,
// hears the one as the other.
void ActionBars::PressByKey(const QString& name)
{
    const QString objectName = name + "Button";
    for (Engine::Selectable* button : Engine::FindAllBelow<Engine::Selectable>(this))
        if (button->objectName() == objectName && button->isVisible())
            return button->Click();
    Press(name);
}
}
