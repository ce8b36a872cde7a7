#pragma once

#include "runtime/event.h"

#include <functional>

namespace Crovask::Online
{
/// Those who follow one source of news, such as the net service or a room: each is told in the order in which it
/// subscribed, and only for as long as the subscription that it was given lives. A listener holds that subscription
/// itself, so it cannot be told after it has gone, and the source may go first without leaving anything behind.
template <class Listener>
class Listeners
{
public:
    using Call = std::function<void(Listener&)>;

    [[nodiscard]] Subscription Add(Listener& listener)
    {
        return _event.Subscribe([&listener](const Call& call) { call(listener); });
    }

    /// Tells those subscribed when it begins; one that leaves meanwhile is not told.
    void Tell(const Call& call) const { _event.Raise(call); }

private:
    Event<const Call&> _event;
};
}
