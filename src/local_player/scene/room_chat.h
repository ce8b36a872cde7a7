#pragma once

#include "state/game_config.h"

#include <span>
#include <string>

class QQuickItem;

namespace Crovask::Gameplay
{
/// The chat of an online game's room, which the online layer lays over the game screen.
class IRoomChat
{
public:
    virtual ~IRoomChat() = default;

    /// Shows the chat over `view` until `Close`, and its button among the game's controls, beneath `dialogs` that
    /// cover them; the seats name who plays whom.
    virtual void Open(QQuickItem& view, QQuickItem& dialogs, std::span<const Core::PlayerConfig> seats) = 0;
    virtual void Close() = 0;
    /// A seat has changed hands, as when the computer takes the seat of a member who has gone.
    virtual void SeatsChanged(std::span<const Core::PlayerConfig> seats) = 0;
    /// The line of the member of that ID has dropped, or is back: the seats that he holds say so meanwhile.
    virtual void LineChanged(const std::string& memberId, bool isDown) = 0;
    /// What the chat covers of the screen's right side while it is shown, if it is open.
    virtual QQuickItem* Panel() const = 0;
};
}
