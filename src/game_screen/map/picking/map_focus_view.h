#pragma once

#include "game_screen/map/picking/map_navigation.h"
#include "ui_toolkit/views/view.h"

namespace Crovask::Gameplay
{
/// The map's place among the views. It is active during a pick, and takes the selection back when a dialog gives the
/// focus up.
class MapFocusView : public UI::CancelableView
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Gameplay::MapUINavigationController*, navigation)

public:
    void FocusGained() override
    {
        CancelableView::FocusGained();
        RunWhileEnabled([this] { return SelectSelectedObjectDeferred(); });
    }

private:
    Task<> SelectSelectedObjectDeferred()
    {
        co_await NextFrame();
        if (IsFocusedView())
            _navigation->SelectFirstActiveNode();
    }
};
}
