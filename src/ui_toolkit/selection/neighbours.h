#pragma once

#include "engine/selection/selectable.h"

namespace Crovask::UI
{
/// Active, with its own interactable flag set. What encloses it is not asked.
bool IsUsable(const Engine::Selectable* control);

/// The nearest usable control along the chain of neighbours; null when the chain ends or comes round.
Engine::Selectable* FindNextInteractiveSelectable(const Engine::Selectable& from, Engine::Direction direction);

/// The same on the preferred side, and failing that on the other.
Engine::Selectable* FindNextInteractiveSelectableHorizontal(const Engine::Selectable& from, bool leftFirst);
Engine::Selectable* FindNextInteractiveSelectableVertical(const Engine::Selectable& from, bool upFirst);

/// Selects it at the end of the frame.
void SelectDeferred(Engine::Selectable& control);
}
