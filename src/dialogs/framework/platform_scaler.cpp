/*
 * Sets one scale, looked up by the type of device, on each listed item. Init does so at once
 * except in a tutorial, where it comes with ContinueGame.
 */
#include "dialogs/framework/platform_scaler.h"

#include "app/platform/application.h"
#include "controller/view_events.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
namespace
{
QString DeviceType()
{
    const App::PlatformInfo platform;
    return platform.IsMobile() ? "Handheld" : platform.IsConsole() ? "Console" : "Desktop";
}
}

void PlatformScaler::Init(const Core::GameState& state)
{
    if (state.Config.GameType != Core::GameConfig::eGameType::Tutorial)
        ScaleIfRequired();
}

void PlatformScaler::OnEnabled()
{
    _whileEnabled += Core::TutorialEvents::ContinueGame.Subscribe(this, &PlatformScaler::ScaleIfRequired);
}

void PlatformScaler::ScaleIfRequired()
{
    const QVariant scale = _environment->value(DeviceType());
    // An invalid variant would turn into a scale of 0 and make the items vanish.
    if (!scale.isValid())
        return;
    for (QQuickItem* item : _transformsToScale)
        item->setScale(scale.toDouble());
}
}
