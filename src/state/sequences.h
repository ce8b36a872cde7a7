#pragma once

// The few list operations whose order, tie-break or answer to an empty list the standard library does not give.

#include "runtime/error.h"
#include "runtime/task.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace Crovask::Core
{
/// Awaits step(element) for one element after another. A step may change the list: the walk goes by position and
/// visits what is appended. The list must outlive the task.
template <class List, class Step>
Task<> ForAll(const List& list, Step step)
{
    for (std::size_t i = 0; i < std::size(list); ++i)
    {
        const auto element = list[i];
        co_await step(element);
    }
}

template <class List, class Value>
bool Contains(const List& list, const Value& value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

/// The position of the first equal element, or -1.
template <class List, class Value>
int IndexOf(const List& list, const Value& value)
{
    const auto found = std::find(std::begin(list), std::end(list), value);
    return found == std::end(list) ? -1 : static_cast<int>(found - std::begin(list));
}

/// Removes the first equal element only, and tells whether there was one.
template <class T, class Value>
bool RemoveFirst(std::vector<T>& list, const Value& value)
{
    const auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

/// A new list of the matching elements, in order.
template <class List, class Predicate>
auto Where(const List& list, Predicate matches)
{
    std::vector<std::ranges::range_value_t<List>> result;
    std::ranges::copy_if(list, std::back_inserter(result), matches);
    return result;
}

/// A new list of one value for each element, in order.
template <class List, class Selector>
auto Select(const List& list, Selector select)
{
    std::vector<std::remove_cvref_t<std::invoke_result_t<Selector&, std::ranges::range_reference_t<const List>>>>
        result;
    result.reserve(std::size(list));
    for (const auto& element : list)
        result.push_back(std::invoke(select, element));
    return result;
}

/// The elements of the first list that the second holds too, in the first's order and with its repeats.
template <class List, class Other>
auto Intersect(const List& first, const Other& second)
{
    return Where(first, [&](const auto& element) { return Contains(second, element); });
}

template <class List, class Predicate>
auto First(const List& list, Predicate matches)
{
    const auto found = std::ranges::find_if(list, matches);
    Require(found != std::ranges::end(list), "No item in source matches predicate");
    return *found;
}

/// Summed left to right in single precision. An empty list gives not-a-number.
template <class List, class Selector>
float Average(const List& list, Selector select)
{
    float sum = 0;
    for (const auto& element : list)
        sum += std::invoke(select, element);
    return sum / static_cast<float>(std::size(list));
}

/// The earliest element that no later one beats, with its score. Each element is scored once, in order.
template <class List, class Selector, class Beats>
auto BestScoring(const List& list, Selector score, Beats beats)
{
    Require(!std::empty(list), "An empty list has no best element");
    auto element = std::begin(list);
    auto best = std::make_pair(*element, std::invoke(score, *element));
    while (++element != std::end(list))
    {
        if (auto value = std::invoke(score, *element); beats(value, best.second))
            best = {*element, value};
    }
    return best;
}

/// The earliest element with the highest score, and that score. An empty list throws, as for MaxT and MinT.
template <class List, class Selector>
auto MaxPlusT(const List& list, Selector score)
{
    return BestScoring(list, score, std::greater{});
}

template <class List, class Selector>
auto MaxT(const List& list, Selector score)
{
    return MaxPlusT(list, score).first;
}

template <class List, class Selector>
auto MinT(const List& list, Selector score)
{
    return BestScoring(list, score, std::less{}).first;
}

/// A fair shuffle for lists outside the rules. Decks have their own, which draws differently.
template <class T, class Random>
void Shuffle(std::vector<T>& list, Random& random)
{
    for (int count = static_cast<int>(list.size()); count > 1; --count)
        std::iter_swap(list.begin() + random.Range(0, count), list.begin() + (count - 1));
}
}
