/*
 * Hands each call to the model and then copies its message, alpha and close-button state into the
 * properties, so what is drawn follows the model after a call and on each frame.
 */
#include "online/lobby/network_notice_bar.h"

#include "engine/text.h"

namespace Crovask::Online
{
void NetworkNoticeBar::Show(std::string message, std::function<void()> onComplete, bool untilClick)
{
    _model.Show(std::move(message), std::move(onComplete), untilClick);
    Mirror();
}

void NetworkNoticeBar::Hide()
{
    _model.Disable();
    Mirror();
}

void NetworkNoticeBar::Update(double deltaTime)
{
    _model.Update(deltaTime);
    Mirror();
}

void NetworkNoticeBar::Mirror()
{
    _message = Engine::ToQString(_model.Message());
    _alpha = _model.Alpha();
    _closable = _model.ShowsCloseButton();
}
}
