#include "runtime/subscription.h"

#include <algorithm>

namespace Crovask
{
namespace Detail
{
std::vector<std::shared_ptr<Subscriber>>& SubscriberList::Editable()
{
    if (!_current)
        _current = std::make_shared<std::vector<std::shared_ptr<Subscriber>>>();
    else if (_current.use_count() > 1)
        _current = std::make_shared<std::vector<std::shared_ptr<Subscriber>>>(*_current);
    return *_current;
}

void SubscriberList::Add(std::shared_ptr<Subscriber> subscriber)
{
    Editable().push_back(std::move(subscriber));
}

void SubscriberList::Remove(const Subscriber& subscriber)
{
    if (IsEmpty())
        return;
    std::vector<std::shared_ptr<Subscriber>>& list = Editable();
    // Each is held once, so the search stops at it: every subscription of a game ends as the game is freed.
    const auto held = std::ranges::find(list, &subscriber, &std::shared_ptr<Subscriber>::get);
    if (held != list.end())
        list.erase(held);
    // An emptied list is kept with its room: the events that outlive a game are listened to again by the next one.
}
}

Subscription::Subscription(const std::shared_ptr<Detail::SubscriberList>& list,
                           std::shared_ptr<Detail::Subscriber> subscriber)
    : _list(list), _subscriber(std::move(subscriber))
{
    list->Add(_subscriber);
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other)
    {
        Reset();
        _list = std::move(other._list);
        _subscriber = std::move(other._subscriber);
    }
    return *this;
}

void Subscription::Reset()
{
    const auto subscriber = std::exchange(_subscriber, nullptr);
    if (!subscriber)
        return;
    subscriber->Listening = false;
    if (const auto list = _list.lock())
        list->Remove(*subscriber);
}
}
