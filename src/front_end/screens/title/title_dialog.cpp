/*
 * Runs the title screen: the welcome, the quit question, a warning about unwritable data and the
 * way back to a kept online seat. OnEnabled resets the state of the visit and subscribes once to
 * failed returns; Update then polls for invites and for the seat. BackToGame starts a return, and
 * _returning holds off the search for the seat until the failure handler clears it or OnEnabled
 * reads it anew.
 */
#include "front_end/screens/title/title_dialog.h"

#include "app/platform/build_version.h"
#include "app/social/game_invite_service.h"
#include "app/storage/player_prefs.h"
#include "app/storage/storage.h"
#include "engine/input/input.h"
#include "engine/stage.h"
#include "online/chat/chat_transcript.h"
#include "online/core/relay_error_text.h"
#include "online/entry/seat_return.h"
#include "runtime/text.h"

namespace Crovask::FrontEnd
{
namespace
{
constexpr std::string_view DISPLAY_WELCOME_DIALOG_KEY = "DisplayWelcomeDialog";
}

void TitleDialog::ConfirmQuit() const
{
    if (quitAsked())
        Engine::Stage::Current().Quit();
}

void TitleDialog::BackToGame()
{
    // A second press does nothing while a return is under way or the screen is being left.
    if (!_seatReturn || _returning || IsTransitioning())
        return;
    _returnFailure = QString();
    _returning = _seatReturn->Return();
    // If the return cannot start, the offer goes too, until Update next finds the seat.
    _seatKept = _returning;
}

void TitleDialog::OnEnabled()
{
    Dialog::OnEnabled();
    _quitAsked = false;
    _versionLine = App::BuildVersion::VersionLine({});
    // The chat of the last room ends here.
    Online::ChatTranscript::ClearChatHistory();
    // A failure in the storage is told before one in the preferences.
    const std::optional<std::string>& failure =
        _storage->FirstFailedWrite() ? _storage->FirstFailedWrite() : _playerPrefs->FirstFailedWrite();
    _unwritableData = failure ? QString::fromStdString(_localisation->GetText("ui_title_unwritable_data",
                                                                              {{"{reason}", Printable(*failure)}}))
                              : QString();

    // Once for each visit to the menu: whoever comes back from the settings has read it a moment ago.
    const bool isDue = !std::exchange(_hasWelcomed, true) && _playerPrefs->GetBool(DISPLAY_WELCOME_DIALOG_KEY, true);
    // An invite hides the welcome, and this visit to the menu has then used up its one turn.
    SetActive(welcomeDialog(), isDue && !_invites->InviteAvailable());

    _lookAgainIn = 0;
    _returning = _seatReturn && _seatReturn->IsReturning();
    // The screen can be enabled again, and a second subscription would handle each failure twice.
    if (_seatReturn && !_returnFailed)
    {
        _returnFailed = _seatReturn->Failed.Subscribe([this](int code) {
            _returning = false;
            const std::string reason = Online::RelayErrorText(*_localisation, code);
            _returnFailure =
                QString::fromStdString(_localisation->GetText("ui_title_back_to_game_failed", {{"{reason}", reason}}));
            // Zero makes the next Update ask at once whether the seat is still offered.
            _lookAgainIn = 0;
        });
    }
}

void TitleDialog::Update(double deltaTime)
{
    if (!App::BuildVersion::IsPublic() && Engine::Input::Current().Keys().WasJustPressed(Qt::Key_R))
    {
        _playerPrefs->SetBool(DISPLAY_WELCOME_DIALOG_KEY, true);
        SetActive(welcomeDialog(), true);
    }
    if (_invites->InviteAvailable() && !IsTransitioning())
        TransitionDialog(toGameMode());
    // "Taking your seat" alone would say that all goes well while the server cannot be reached.
    _winsLineBack = _seatReturn && _returning && _seatReturn->WinsLineBack();
    // The countdown stands still during a return, as && then skips the subtraction. From 0 the
    // first Update looks at once, and later looks come about a second apart.
    if (_seatReturn && !_returning && (_lookAgainIn -= deltaTime) <= 0)
    {
        _lookAgainIn = 1;
        _seatKept = _seatReturn->IsOffered();
        // Why the last way back failed means nothing beside a new one.
        if (_seatKept)
            _returnFailure = QString();
    }
}
}
