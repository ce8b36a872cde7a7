#include "runtime/subscription.h"

namespace Crovask
{
namespace Detail
{
void SubscriberList::Add(std::shared_ptr<Subscriber> subscriber)
{
    auto next = _current ? *_current : std::vector<std::shared_ptr<Subscriber>>();
    next.push_back(std::move(subscriber));
    _current = std::make_shared<decltype(next)>(std::move(next));
}

void SubscriberList::Remove(const Subscriber& subscriber)
{
    auto next = *_current;
    std::erase_if(next, [&](const auto& held) { return held.get() == &subscriber; });
    _current = next.empty() ? nullptr : std::make_shared<decltype(next)>(std::move(next));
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
