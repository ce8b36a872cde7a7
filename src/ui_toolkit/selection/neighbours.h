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

/// For a move that has landed on a control which cannot be used: it goes on to the next usable one, or else turns back.
void PassThrough(const Engine::Selectable& control, Engine::Direction move);

/// Selects it at the end of the frame.
void SelectDeferred(Engine::Selectable& control);
}
