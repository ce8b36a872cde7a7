/*
 * Keeps a short list in a fixed array together with a count of the elements in use. Adding
 * elements goes through push_back, which checks the capacity, while resize makes its own check.
 * Removing only moves later elements down and lowers the count, so slots past the size may hold
 * old values. Iterators are plain pointers into the object itself, and so do not follow it when it
 * is copied or moved.
 */
#pragma once

#include "runtime/error.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <type_traits>

namespace Crovask
{
/// A list of at most `Capacity` elements, held in place: the part of a vector's interface that short lists of small
/// values need, with no allocation. Growing past the capacity throws, as a bad index does.
template <class T, std::size_t Capacity>
class InlineList
{
    // Trivially copyable elements need no destructor, which is why clear, pop_back and erase can
    // drop them by changing the size alone.
    static_assert(std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>,
                  "the elements are kept in a plain array");

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    InlineList() = default;

    InlineList(std::initializer_list<T> values) { assign(values.begin(), values.end()); }

    template <std::input_iterator Iterator>
    InlineList(Iterator first, Iterator last)
    {
        assign(first, last);
    }

    /// From any other list of the same elements, such as the vector that a query over players answers.
    template <std::ranges::input_range Range>
        requires(!std::is_same_v<std::remove_cvref_t<Range>, InlineList> &&
                 std::is_convertible_v<std::ranges::range_reference_t<Range>, T>)
    InlineList(const Range& values) // NOLINT(google-explicit-constructor): stands in for a vector where one was kept
    {
        assign(std::ranges::begin(values), std::ranges::end(values));
    }

    // Replaces the contents. A range longer than the capacity throws part of the way through, with
    // the first `Capacity` elements already stored.
    template <class Iterator, class Sentinel>
    void assign(Iterator first, Sentinel last)
    {
        clear();
        for (; first != last; ++first)
            push_back(*first);
    }

    static constexpr size_type capacity() { return Capacity; }
    static constexpr size_type max_size() { return Capacity; }
    size_type size() const { return _size; }
    bool empty() const { return _size == 0; }

    T* data() { return _elements.data(); }
    const T* data() const { return _elements.data(); }
    iterator begin() { return data(); }
    iterator end() { return data() + _size; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + _size; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // Not checked against the size; `at` is for an index that may be out of range.
    T& operator[](size_type index) { return _elements[index]; }
    const T& operator[](size_type index) const { return _elements[index]; }
    T& at(size_type index)
    {
        Require<std::out_of_range>(index < _size, "index {} is outside a list of {}", index, _size);
        return _elements[index];
    }
    // The cast is harmless: the other overload changes nothing, and its result becomes const again
    // here.
    const T& at(size_type index) const { return const_cast<InlineList&>(*this).at(index); }
    T& front() { return _elements[0]; }
    const T& front() const { return _elements[0]; }
    // The list must not be empty, or the index wraps around below zero.
    T& back() { return _elements[_size - 1]; }
    const T& back() const { return _elements[_size - 1]; }

    void clear() { _size = 0; }

    void push_back(const T& value)
    {
        // Checked before anything is stored, so a full list stays as it was.
        Require<std::length_error>(_size < Capacity, "a list of at most {} elements is full", Capacity);
        _elements[_size++] = value;
    }

    template <class... Args>
    T& emplace_back(Args&&... args)
    {
        push_back(T(std::forward<Args>(args)...));
        return back();
    }

    // The list must not be empty, as the unsigned size would wrap around.
    void pop_back() { --_size; }

    /// New elements are value-initialised, as a vector's are.
    void resize(size_type count)
    {
        // Slots past the size may hold values from before a clear or an erase, so growing
        // overwrites them before they come into view.
        Require<std::length_error>(count <= Capacity, "a list of at most {} elements cannot hold {}", Capacity, count);
        if (count > _size)
            std::fill(end(), data() + count, T());
        _size = count;
    }

    iterator insert(const_iterator position, const T& value)
    {
        // Appends the value and then rotates it into place: inserting 3 at index 2 of 1, 2, 4
        // gives 1, 2, 4, 3 and then 1, 2, 3, 4. Appending first makes a full list throw unchanged,
        // and copies a value that lies in this list before anything shifts.
        const auto index = position - begin();
        push_back(value);
        std::rotate(begin() + index, end() - 1, end());
        return begin() + index;
    }

    iterator erase(const_iterator position) { return erase(position, position + 1); }

    iterator erase(const_iterator first, const_iterator last)
    {
        // Erasing indexes 1 and 2 of 1, 2, 3, 4, 5 moves 4 and 5 down to index 1 and leaves a size
        // of 3. The result points at the 4, the element after the gap.
        const auto index = first - begin();
        std::move(begin() + (last - begin()), end(), begin() + index);
        _size -= last - first;
        return begin() + index;
    }

    /// As `std::erase` and `std::erase_if` are for a vector.
    friend size_type erase(InlineList& list, const T& value)
    {
        return erase_if(list, [&](const T& element) { return element == value; });
    }

    template <class Predicate>
    friend size_type erase_if(InlineList& list, Predicate matches)
    {
        // Packs the kept elements at the front in their old order; the tail behind them is then
        // cut off.
        const auto kept = std::remove_if(list.begin(), list.end(), matches);
        const auto removed = static_cast<size_type>(list.end() - kept);
        list.erase(kept, list.end());
        return removed;
    }

    // Only elements in use are compared, never what is left in the slots behind them.
    friend bool operator==(const InlineList& left, const InlineList& right)
    {
        return std::equal(left.begin(), left.end(), right.begin(), right.end());
    }

    // The first difference decides, and a list that is the start of another comes before it: 1, 2
    // is less than 1, 2, 0, which is less than 1, 3.
    friend auto operator<=>(const InlineList& left, const InlineList& right)
    {
        return std::lexicographical_compare_three_way(left.begin(), left.end(), right.begin(), right.end());
    }

private:
    std::array<T, Capacity> _elements{};
    size_type _size = 0;
};
}
