/*
 * Decides what is visible from the platform, the build environment or the signed-in account,
 * mostly once at creation. The platform and environment variants turn their value into its
 * enumeration name and share one lookup in the list of names. A key toggle and the way out of the
 * credits are here too.
 */
#include "ui_toolkit/layout/visibility.h"

#include "app/platform/build_version.h"
#include "app/platform/global_settings.h"
#include "app/scene_loading/load_scene_data.h"
#include "app/social/platform_service.h"
#include "engine/input/input.h"
#include "runtime/enum.h"

namespace Crovask::UI
{
void EnvironmentSwitch::ShowFor(std::string_view environment)
{
    // The match is exact and case-sensitive, so a misspelt name counts as not listed.
    SetActive(_environments->contains(Engine::ToQString(environment)) ? activeInEnvironment() : activeOtherwise());
}

void PlatformSpecificComponent::OnCreated()
{
    ShowFor(EnumName(App::PlatformInfo().GetPlatform()));
}

void EnvironmentSpecificComponent::OnCreated()
{
    ShowFor(EnumName(App::BuildVersion::GetEnvironment()));
}

void DeveloperOnlyComponent::OnCreated()
{
    // In a Development build the account is not looked at. A sign-in after creation changes
    // nothing.
    SetActive(App::BuildVersion::IsDevelopment() || IsDeveloperSignedIn());
}

bool DeveloperOnlyComponent::IsDeveloperSignedIn() const
{
    const std::vector<std::string>& developers = App::ZelvoTechGlobalSettings::Inst().Publisher.DeveloperUserIds;
    // False when the list is empty or the player is offline, whatever the id.
    return std::ranges::any_of(developers, [this](const std::string& id) {
        return _platformService->IsOnline() && _platformService->GetUserId() == id;
    });
}

void SimpleCanvasToggle::Update(double)
{
    // Reads the canvas's own flag and not that of its parents, so each press flips what the last
    // one set.
    if (Engine::Input::Current().Keys().WasJustPressed(static_cast<Qt::Key>(key())))
        SetActive(canvas(), !Engine::IsActiveSelf(canvas()));
}

void CreditsDialog::Quit() const
{
    TimelineSceneLoading::LoadSceneData::To(TimelineSceneLoading::SceneNames::MainMenu).LoadScene();
}
}
