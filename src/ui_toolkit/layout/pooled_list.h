#pragma once

#include "engine/objects/objects.h"

#include <functional>

// Lists whose rows are the children of one item. Rows are made from a prefab when there are too few and hidden when
// there are too many, so a row that has the selection or a running task survives a refill.
namespace Crovask::UI::UIUtils
{
/// The row at that place, shown; missing rows up to it are made.
QQuickItem& GetPooledListEntry(QQuickItem& listContent, int index, const Engine::Prefab& row);

/// The first hidden row, shown, or else a new one.
QQuickItem& AddPooledListEntry(QQuickItem& listContent, const Engine::Prefab& row);

/// Shows `count` rows from `startIndex` on and hides those after them. `init` counts from the first of them.
std::vector<QQuickItem*> InitPooledList(QQuickItem& listContent, int startIndex, int count, const Engine::Prefab& row,
                                        const std::function<void(QQuickItem&, int)>& init = {});
}
