/*
 * Serves list rows by reusing the children of one item, where a row's place is its index among the
 * children. Every request ends in GetPooledListEntry, which makes rows until the index exists and
 * then shows the one asked for.
 */
#include "ui_toolkit/layout/pooled_list.h"

namespace Crovask::UI::UIUtils
{
QQuickItem& GetPooledListEntry(QQuickItem& listContent, int index, const Engine::Prefab& row)
{
    Require(index >= 0, "A list has no row {}", index);
    // With 2 rows and index 4 this makes 3 more, so that the index is valid below.
    while (listContent.childItems().size() <= index)
        Engine::Instantiate(row, &listContent);
    QQuickItem* entry = listContent.childItems().at(index);
    Engine::SetActive(entry, true);
    return *entry;
}

QQuickItem& AddPooledListEntry(QQuickItem& listContent, const Engine::Prefab& row)
{
    const QList<QQuickItem*> rows = listContent.childItems();
    // When no row is hidden the search ends at the row count, an index for which one new row is
    // made.
    const auto hidden = std::ranges::find_if_not(rows, Engine::IsActiveSelf);
    return GetPooledListEntry(listContent, static_cast<int>(hidden - rows.begin()), row);
}

std::vector<QQuickItem*> InitPooledList(QQuickItem& listContent, int startIndex, int count, const Engine::Prefab& row,
                                        const std::function<void(QQuickItem&, int)>& init)
{
    // With a start of 1, a count of 3 and 6 rows, rows 4 and 5 are hidden and row 0 is left alone.
    // When there are no rows beyond the range, the list is empty.
    for (QQuickItem* surplus : listContent.childItems().mid(startIndex + count))
        Engine::SetActive(surplus, false);

    std::vector<QQuickItem*> rows;
    for (int i = 0; i < count; ++i)
    {
        rows.push_back(&GetPooledListEntry(listContent, startIndex + i, row));
        if (init)
            init(*rows.back(), i);
    }
    return rows;
}
}
