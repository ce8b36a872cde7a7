#pragma once

#include "controller/ui_delegate.h"
#include "local_player/core/player_context.h"

namespace Crovask::Gameplay
{
/// One family of the operations of `IUIDelegate`. A topic derives from this class virtually and overrides its own
/// share; `UIDelegate` is all the topics together. Topics know each other only through `IUIDelegate` and the context,
/// and what they share beyond that is a free function of the context.
class ViewTopic : public IUIDelegate
{
protected:
    virtual PlayerContext& Context() const = 0;

    GameState& State() const { return Context().State(); }
    GameController& Controller() const { return Context().Controller(); }
    GameDialogs& Dialogs() const { return Context().Dialogs; }
    GameHud& Hud() const { return Context().Hud; }
    HotSeat& Seat() const { return Context().Seat(); }
    MapPicks& Picks() const { return Context().Picks(); }
};
}
