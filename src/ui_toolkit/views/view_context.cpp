/*
 * Keeps the added views in order and hands the focus from one to another, telling the old view
 * before the new.
 */
#include "ui_toolkit/views/view_context.h"

#include <algorithm>

namespace Crovask::UI
{
void ViewContextController::AddView(IView* view)
{
    if (!Knows(view))
        _activeViews.push_back(view);
}

void ViewContextController::RemoveView(IView* view)
{
    // Taken out first, so that the focus cannot fall back on the view that is leaving.
    std::erase(_activeViews, view);
    if (view == _focusedView)
        SetFocusedView(_activeViews.empty() ? nullptr : _activeViews.back());
}

void ViewContextController::SetFocusedView(IView* view)
{
    if (view == _focusedView || (view && !Knows(view)))
        return;
    if (_focusedView)
        _focusedView->FocusLost();
    // Set before the call, so that a view asking for the focused view in FocusGained finds itself.
    _focusedView = view;
    if (view)
        view->FocusGained();
}

bool ViewContextController::Knows(const IView* view) const
{
    return std::ranges::find(_activeViews, view) != _activeViews.end();
}
}
