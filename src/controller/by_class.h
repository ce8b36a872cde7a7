#pragma once

#include "state/game_action.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Crovask::Core
{
/// What `Classify` answers for the action's class, asked once for each class. For an answer that depends on the class
/// alone and takes casts to find, asked for every entry of a replay. A game meets a few dozen classes: a short list
/// searched by address finds one sooner than a hashed map does.
template <auto Classify>
auto ByClass(const IGameAction& action)
{
    using Answer = decltype(Classify(action));
    using Entry = std::pair<const std::type_info*, Answer>;
    thread_local std::vector<Entry> byClass;
    const std::type_info* type = &typeid(action);
    const auto known = std::ranges::find(byClass, type, &Entry::first);
    if (known != byClass.end())
        return known->second;
    return byClass.emplace_back(type, Classify(action)).second;
}
}
