/*
 * Leaves a menu screen by playing a timeline, and ignores the back button while the shared
 * director is still playing one.
 */
#include "front_end/screens/shell/menu_dialog.h"

#include "runtime/error.h"

namespace Crovask::FrontEnd
{
void Dialog::TransitionDialog(Engine::Timeline* transition)
{
    if (transition == nullptr)
        Fail("{} has no such transition", Engine::NameOf(*this));
    _director->Play(*transition);
    setEnabled(false);
}

void Dialog::OnBackPressed()
{
    if (!IsTransitioning())
        TransitionDialog(backTransition());
}
}
