#pragma once

#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// The game asks, a person answers: `IUIDelegate` on the game screen, put together from its topics.
class UIDelegate final : public virtual ViewTopic
{
public:
    explicit UIDelegate(PlayerContext& context) : _context(context) {}

private:
    PlayerContext& Context() const override { return _context; }

    PlayerContext& _context;
};
}
