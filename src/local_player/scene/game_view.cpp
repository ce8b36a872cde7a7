#include "local_player/scene/game_view.h"

#include "controller/remote/remote_play.h"
#include "dialogs/framework/closeable.h"
#include "dialogs/framework/platform_scaler.h"
#include "dialogs/game_dialogs.h"
#include "engine/input/input.h"
#include "game_screen/events/ui_events.h"
#include "local_player/core/confirmations.h"
#include "local_player/core/hot_seat.h"
#include "local_player/core/room_notices.h"
#include "local_player/movement/map_picks.h"
#include "local_player/scene/room_chat.h"
#include "local_player/ui_delegate.h"

namespace Crovask::Gameplay
{
GameView::GameView(QQuickItem* parent) : Component(parent) {}

GameView::~GameView() = default;

IUIDelegate& GameView::Delegate() const
{
    return *_delegate;
}

void GameView::OnCreated()
{
    _context = std::make_unique<PlayerContext>(
        GameWidgets{*_map, *_hud, *_hand, *_dialogs, *_combatBoard, *_localisation, *_playerPrefs});
    _delegate = std::make_unique<UIDelegate>(*_context);
    _bars->Attach(_context.get());

    _whileAlive += _delegate->Mounted.Subscribe(this, &GameView::OnMounted);
    _whileAlive += _hud->playerHud()->ChangeCards.Subscribe(hand(), &CardUI::ChangeCards);
    _whileAlive += _hand->ChangeRevealedCardsPressed.Subscribe([this] { _bars->Press("reveal"); });
    _whileAlive += _map->CancelPressed.Subscribe(bars(), &ActionBars::ExitChooseLocationButton);
    _whileAlive += _map->MarkerButtonPressed.Subscribe(bars(), &ActionBars::PressMarkerButton);
}

void GameView::OnMounted()
{
    for (PlatformScaler* scaler : Engine::FindAllBelow<PlatformScaler>(this))
        scaler->Init(_context->Controller().State());
    _pauseInput = Engine::Input::Current().Player(0).Subscribe(
        Engine::InputAction::Pause, Engine::ButtonEvent::JustReleased, [this] { OnPausePressed(); });
    if (RemotePlay* remote = _context->Controller().Remote())
    {
        _roomNotices =
            std::make_unique<RoomNotices>(_context->Controller(), remote->Room(), *_localisation, *_notifications);
        if (_roomChat)
        {
            _roomChat->Open(*this, *dialogs(), _context->Controller().State().Config.Players);
            _sidePanel = _roomChat->Panel();
            // Heard after the game has given a leaver's seats to the computer.
            _seatChanges += remote->Room().PlayerLeft.Subscribe([this](const std::string& memberId) {
                _roomChat->LineChanged(memberId, false);
                _roomChat->SeatsChanged(_context->Controller().State().Config.Players);
            });
            _seatChanges += remote->Room().PlayerDropped.Subscribe(
                [this](const std::string& memberId) { _roomChat->LineChanged(memberId, true); });
            _seatChanges += remote->Room().PlayerReturned.Subscribe(
                [this](const std::string& memberId) { _roomChat->LineChanged(memberId, false); });
        }
        // Beneath the notice that the room is gone, nothing may say that the game goes on or waits for anybody.
        _roomLost = remote->Room().Lost.Subscribe([this] {
            _context->MarkRoomLost();
            dialogs()->NetWait().StopWaitingForAll();
            // Nor that a place is to be chosen: a pick that he started ends, and one that the rules wait for can have
            // no answer now, so its prompt goes.
            _context->Picks().StopWaitingForSelectLocationIfRequired();
            UIEvents::OnCloseInfoPromptRequest();
            // Nor may it ask whether he is sure of a move that can go nowhere.
            _context->Confirm().Withdraw();
        });
    }
    Mounted.Raise();
}

void GameView::OnDestroyed()
{
    if (_roomChat)
        _roomChat->Close();
    _pauseInput = {};
    _bars->Attach(nullptr);
    _context->Stop();
    if (_context->IsMounted())
        _context->Seat().ReleaseControls();
}

void GameView::Update(double)
{
    if (_roomNotices)
        _roomNotices->Update();
}

void GameView::OnPausePressed()
{
    if (auto* open = dynamic_cast<ICloseable*>(_pauseDialog->dialogInstance()))
        open->Close();
    else
        _pauseDialog->ShowDialog();
}
}
