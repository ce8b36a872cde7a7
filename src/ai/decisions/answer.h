#pragma once

#include "cards/card_ref.h"
#include "runtime/task.h"
#include "state/fwd.h"

#include <algorithm>
#include <iterator>

namespace Crovask::Core::AI
{
/// Puts the computer's answer into the log. If a handler vetoes it, the question is simply asked again.
Task<> Answer(GameController& controller, ActionPtr action);

template <class Action>
    requires std::derived_from<Action, IGameAction>
Task<> Answer(GameController& controller, Action action)
{
    return Answer(controller, ActionPtr(std::make_shared<Action>(std::move(action))));
}

/// The first `count` elements, or as many as there are.
template <class List>
List FirstFew(List list, int count)
{
    list.erase(list.begin() + std::clamp<std::ptrdiff_t>(count, 0, std::ssize(list)), list.end());
    return list;
}

/// The cards' IDs, as an answer lists them: choosing none is naming the Null card.
template <class Refs>
std::vector<int> IdsOrNull(const Refs& cards)
{
    return cards.empty() ? std::vector{NullCardID} : CardIdsOf(cards);
}
}
