#include "front_end/screens/title/title_dialog.h"

#include "app/platform/build_version.h"
#include "app/social/game_invite_service.h"
#include "app/storage/player_prefs.h"
#include "app/storage/storage.h"
#include "engine/input/input.h"
#include "engine/stage.h"
#include "online/chat/chat_transcript.h"
#include "runtime/text.h"

namespace Crovask::FrontEnd
{
namespace
{
constexpr std::string_view DISPLAY_WELCOME_DIALOG_KEY = "DisplayWelcomeDialog";
}

void TitleDialog::QuitButtonPressed() const
{
    Engine::Stage::Current().Quit();
}

void TitleDialog::OnEnabled()
{
    Dialog::OnEnabled();
    _versionLine = App::BuildVersion::VersionLine({});
    // The chat of the last room ends here.
    Online::ChatTranscript::ClearChatHistory();
    const std::optional<std::string>& failure =
        _storage->FirstFailedWrite() ? _storage->FirstFailedWrite() : _playerPrefs->FirstFailedWrite();
    _unwritableData = failure ? QString::fromStdString(_localisation->GetText("ui_title_unwritable_data",
                                                                              {{"{reason}", Printable(*failure)}}))
                              : QString();

    // Once for each visit to the menu: whoever comes back from the settings has read it a moment ago.
    const bool isDue = !std::exchange(_hasWelcomed, true) && _playerPrefs->GetBool(DISPLAY_WELCOME_DIALOG_KEY, true);
    SetActive(welcomeDialog(), isDue && !_invites->InviteAvailable());
}

void TitleDialog::Update(double)
{
    if (!App::BuildVersion::IsPublic() && Engine::Input::Current().Keys().WasJustPressed(Qt::Key_R))
    {
        _playerPrefs->SetBool(DISPLAY_WELCOME_DIALOG_KEY, true);
        SetActive(welcomeDialog(), true);
    }
    if (_invites->InviteAvailable() && !IsTransitioning())
        TransitionDialog(toGameMode());
}
}
