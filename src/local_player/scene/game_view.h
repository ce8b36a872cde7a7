#pragma once

#include "dialogs/combat/combat_board_ui.h"
#include "dialogs/game_dialogs.h"
#include "dialogs/hand/card_ui.h"
#include "game_screen/hud/game_hud.h"
#include "game_screen/map/map_view.h"
#include "game_screen/map/widgets/dialog_openers.h"
#include "local_player/bars/action_bars.h"

#include <memory>

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::Gameplay
{
class NotificationService;
class IRoomChat;
class PlayerContext;
class RoomNotices;
class UIDelegate;

/// All that a player sees of a game, wired together behind one `IUIDelegate`. It shows the game that mounts it.
class GameView : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GameViewBase)
    CROVASK_REQUIRED(Crovask::Gameplay::MapView*, map)
    CROVASK_REQUIRED(Crovask::Gameplay::GameHud*, hud)
    CROVASK_REQUIRED(Crovask::Gameplay::CardUI*, hand)
    CROVASK_REQUIRED(Crovask::Gameplay::ActionBars*, bars)
    CROVASK_REQUIRED(Crovask::Gameplay::CombatBoardUI*, combatBoard)
    CROVASK_REQUIRED(Crovask::Gameplay::GameDialogs*, dialogs)
    CROVASK_REQUIRED(Crovask::Gameplay::SimpleDisplayDialog*, pauseDialog)
    /// The room's chat, online, which covers the right of the screen while it is shown: notices keep clear of it.
    CROVASK_PROPERTY(QQuickItem*, sidePanel)

public:
    explicit GameView(QQuickItem* parent = nullptr);
    ~GameView() override;

    IUIDelegate& Delegate() const;
    PlayerContext& Context() const { return *_context; }

    /// Opens the pause dialog, or closes it.
    Q_INVOKABLE void OnPausePressed();

    /// The game stands on the screen, which may be uncovered.
    Event<> Mounted;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Update(double deltaTime) override;
    void OnMounted();

    Engine::Injected<ILocalisationService> _localisation;
    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    Engine::Injected<NotificationService> _notifications;
    Engine::Injected<IRoomChat> _roomChat;
    std::unique_ptr<PlayerContext> _context;
    std::unique_ptr<UIDelegate> _delegate;
    std::unique_ptr<RoomNotices> _roomNotices;
    Subscription _pauseInput;
    Subscriptions _seatChanges;
    Subscription _roomLost;
};
}
