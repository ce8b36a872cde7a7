#pragma once

#include "runtime/subscription.h"
#include "runtime/task.h"

#include <functional>

namespace Crovask
{
namespace Detail
{
template <class Result, class... Args>
class EventBase
{
public:
    using Callback = std::function<Result(Args...)>;

    EventBase() = default;
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    Subscription Subscribe(Callback callback)
    {
        if (!_list)
            _list = std::make_shared<SubscriberList>();
        return {_list, std::make_shared<Listener>(std::move(callback))};
    }

    /// Subscribes an operation of the object that will hold the subscription.
    template <class Owner, class Method>
    Subscription Subscribe(Owner* owner, Method method)
    {
        return Subscribe([owner, method](Args... args) { return std::invoke(method, owner, args...); });
    }

    bool HasSubscribers() const { return _list && !_list->IsEmpty(); }

protected:
    template <class Visit>
    void ForEachCallback(Visit visit) const
    {
        if (!HasSubscribers())
            return;
        const SubscriberList::Snapshot snapshot = _list->Current();
        for (const auto& subscriber : *snapshot)
        {
            if (subscriber->Listening)
                visit(static_cast<const Listener&>(*subscriber).Call);
        }
    }

private:
    struct Listener : Subscriber
    {
        explicit Listener(Callback callback) : Call(std::move(callback)) {}

        Callback Call;
    };

    std::shared_ptr<SubscriberList> _list;
};
}

/// Calls those who were subscribed when the raise began, in subscription order. A callback's failure ends the raise.
template <class... Args>
class Event : public Detail::EventBase<void, Args...>
{
public:
    void Raise(Args... args) const
    {
        this->ForEachCallback([&](const auto& callback) { callback(args...); });
    }
};

/// An event whose subscribers take time. All are started, but the raiser waits only for the last one.
template <class... Args>
class TaskEvent : public Detail::EventBase<Task<>, Args...>
{
public:
    Task<> Raise(Args... args) const
    {
        Task<> last = Task<>::Completed();
        this->ForEachCallback([&](const auto& callback) { last = callback(args...); });
        return last;
    }
};
}
