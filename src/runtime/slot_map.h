#pragma once

#include "runtime/error.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace Crovask
{
/// A small map whose walking order depends only on the history of its edits, so that it can be hashed and replayed:
/// a new entry takes the slot freed last, or else a new slot at the end, and a walk visits the slots in order.
///
/// Look-up is linear; the maps of a game hold a handful of entries. Adding may move the values.
template <class Key, class Value>
class SlotMap
{
    template <class Map, class Item>
    class Walk;

public:
    using Entry = std::pair<Key, Value>;
    using iterator = Walk<SlotMap, Entry>;
    using const_iterator = Walk<const SlotMap, const Entry>;

    std::size_t Size() const { return _slots.size() - _freed.size(); }
    bool IsEmpty() const { return Size() == 0; }
    bool Contains(const Key& key) const { return SlotOf(key).has_value(); }

    /// Null when the key is absent.
    const Value* Find(const Key& key) const
    {
        const auto slot = SlotOf(key);
        return slot ? &_slots[*slot]->second : nullptr;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    /// Fails when the key is absent.
    const Value& At(const Key& key) const
    {
        const Value* value = Find(key);
        Require<std::out_of_range>(value != nullptr, "The key is not in the map");
        return *value;
    }
    Value& At(const Key& key) { return const_cast<Value&>(std::as_const(*this).At(key)); }

    /// Adds a default value when the key is absent.
    Value& operator[](const Key& key)
    {
        Value* value = Find(key);
        return value ? *value : Add(key, Value());
    }

    /// Fails when the key is present.
    Value& Add(Key key, Value value)
    {
        Require<std::invalid_argument>(!Contains(key), "The key is already in the map");
        std::size_t slot = _slots.size();
        if (_freed.empty())
        {
            _slots.emplace_back();
        }
        else
        {
            slot = _freed.back();
            _freed.pop_back();
        }
        return _slots[slot].emplace(std::move(key), std::move(value)).second;
    }

    bool Remove(const Key& key)
    {
        const auto slot = SlotOf(key);
        if (!slot)
            return false;
        _slots[*slot].reset();
        _freed.push_back(*slot);
        return true;
    }

    void Clear()
    {
        _slots.clear();
        _freed.clear();
    }

    /// A copy of the keys in walking order, for loops that edit the map or wait.
    std::vector<Key> Keys() const
    {
        std::vector<Key> keys;
        for (const Entry& entry : *this)
            keys.push_back(entry.first);
        return keys;
    }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, _slots.size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _slots.size()}; }

private:
    template <class Map, class Item>
    class Walk
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<Key, Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Item*;
        using reference = Item&;

        Walk() = default;
        Walk(Map* map, std::size_t slot) : _map(map), _slot(slot) { SkipFreeSlots(); }

        Item& operator*() const { return *_map->_slots[_slot]; }
        Item* operator->() const { return &**this; }
        Walk& operator++()
        {
            ++_slot;
            SkipFreeSlots();
            return *this;
        }
        Walk operator++(int) { return std::exchange(*this, ++Walk(*this)); }
        bool operator==(const Walk&) const = default;

    private:
        void SkipFreeSlots()
        {
            while (_slot < _map->_slots.size() && !_map->_slots[_slot])
                ++_slot;
        }

        Map* _map = nullptr;
        std::size_t _slot = 0;
    };

    std::optional<std::size_t> SlotOf(const Key& key) const
    {
        for (std::size_t slot = 0; slot < _slots.size(); ++slot)
        {
            if (_slots[slot] && _slots[slot]->first == key)
                return slot;
        }
        return std::nullopt;
    }

    std::vector<std::optional<Entry>> _slots;
    std::vector<std::size_t> _freed;
};
}
