#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace Crovask
{
namespace Detail
{
struct Subscriber
{
    virtual ~Subscriber() = default;

    bool Listening = true;
};

/// The subscribers of one event. A raise walks the list it began with: while it holds that list, a change goes to a
/// copy, and otherwise to the list itself.
class SubscriberList
{
public:
    using Snapshot = std::shared_ptr<const std::vector<std::shared_ptr<Subscriber>>>;

    void Add(std::shared_ptr<Subscriber> subscriber);
    void Remove(const Subscriber& subscriber);

    bool IsEmpty() const { return !_current || _current->empty(); }
    /// Null or an empty list when nobody listens.
    Snapshot Current() const { return _current; }

private:
    std::vector<std::shared_ptr<Subscriber>>& Editable();

    std::shared_ptr<std::vector<std::shared_ptr<Subscriber>>> _current;
};
}

/// Keeps a callback subscribed for as long as it lives. It may outlive its event.
class [[nodiscard]] Subscription
{
public:
    Subscription() = default;
    Subscription(const std::shared_ptr<Detail::SubscriberList>& list, std::shared_ptr<Detail::Subscriber> subscriber);
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { Reset(); }

    /// Unsubscribes. The callback is not called again, not even by a raise that is under way.
    void Reset();
    explicit operator bool() const { return _subscriber != nullptr; }

private:
    std::weak_ptr<Detail::SubscriberList> _list;
    std::shared_ptr<Detail::Subscriber> _subscriber;
};

/// Several subscriptions that end together.
class Subscriptions
{
public:
    void operator+=(Subscription subscription)
    {
        // Most holders keep a handful, and each player of every game is one: room for them at once, not by doubling.
        if (_held.capacity() == 0)
            _held.reserve(FirstRoom);
        _held.push_back(std::move(subscription));
    }
    void Clear() { _held.clear(); }

private:
    static constexpr std::size_t FirstRoom = 8;

    std::vector<Subscription> _held;
};
}
