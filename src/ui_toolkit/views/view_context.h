#pragma once

#include <vector>

namespace Crovask::UI
{
/// A panel, dialog or part of the screen that can have the input to itself.
class IView
{
public:
    virtual ~IView() = default;

    virtual void FocusGained() = 0;
    virtual void FocusLost() = 0;
};

/// Decides which view has the focus. A view must remove itself before it goes.
class ViewContextController
{
public:
    void AddView(IView* view);

    /// If it had the focus, that goes to the newest view left, which need not be the one that had it before.
    void RemoveView(IView* view);

    /// Null takes the focus away; a view that was not added is refused.
    void SetFocusedView(IView* view);
    IView* FocusedView() const { return _focusedView; }

private:
    bool Knows(const IView* view) const;

    std::vector<IView*> _activeViews;
    IView* _focusedView = nullptr;
};
}
