#pragma once

#include "app/services/async_service.h"
#include "app/social/game_invite_service.h"
#include "app/social/platform_service.h"
#include "app/text/localisation_service.h"
#include "engine/services.h"
#include "engine/stage.h"
#include "front_end/screens/results/cvk_game_results_service.h"
#include "game_screen/notifications/notification_service.h"
#include "online/core/network_status_service.h"
#include "support/screen/screen.h"
#include "ui_toolkit/audio/audio_service.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
/// What the title screen's online entry and the screens behind it need beside the app's own services: invitations, a
/// platform, a silent mixer, the notices, the results and the network's status.
inline void AddOnlineMenuServices(Engine::Services& services, ILocalisationService& texts)
{
    services.Make<App::GameInviteService>();
    services.Make<App::NullPlatformService, App::IPlatformService>();
    services.Make<UI::NullAudioService, UI::IAudioService>(services.Get<App::CoroutineRunner>());
    services.Make<Gameplay::NotificationService>(texts);
    services.Make<FrontEnd::CvkGameResultsService>();
    services.Make<Online::NetworkStatusService>();
}

/// Pictures of an online screen at the two sizes that players meet most, where no text may be cut short.
inline void InspectOnlineScreen(Screen& screen, const QString& name)
{
    screen.Inspect("online_" + name);
}
}
