/*
 * Runs the registration, the e-mail sign-in and the request for a recovery mail as chains of
 * coroutines, each step started only after the one before it has succeeded. Input is checked
 * before a request is sent, and Failed ends a chain by logging the answer and putting a text under
 * the form concerned. Registering goes from RegisterAccount to SaveName; signing in goes from
 * SignInWithEmail to SettleDisplayName, which takes the stored name or asks the player for one.
 * Both end in FinishLogin, which fills in the signed-in player and announces it with newUserLogin.
 */
#include "liveops/screens/profile_login_form.h"

#include "app/analytics/live_ops_events.h"
#include "app/platform/application.h"
#include "app/storage/player_prefs.h"
#include "liveops/backend/backend_client.h"
#include "liveops/backend/live_ops_services.h"
#include "liveops/client/live_ops_credentials.h"
#include "liveops/client/live_ops_debug.h"
#include "liveops/client/live_ops_error_codes.h"
#include "protocol/backend/backend_calls.h"

namespace Crovask::LiveOps
{
using namespace LiveOps::Backend;

namespace
{

std::string Text(const QString& text)
{
    return text.toStdString();
}
}

void ProfileDialogLoginForm::OnEnabled()
{
    // Without signIn the device counts as having no account, and the registration form is shown.
    const bool hasAccount = _signIn && _signIn->HasLinkedAccount();
    if (hasAccount)
        ShowLoginForm();
    else
        ShowRegisterForm();
    _passwordsShown = false;
}

void ProfileDialogLoginForm::ShowLoginForm()
{
    _showingLogin = true;
}

void ProfileDialogLoginForm::ShowRegisterForm()
{
    _showingLogin = false;
}

void ProfileDialogLoginForm::ToggleBetweenForms()
{
    _showingLogin = !showingLogin();
}

DisplayNameRule ProfileDialogLoginForm::Rule() const
{
    return {*_localizer};
}

void ProfileDialogLoginForm::Register(const QString& email, const QString& password, const QString& confirmation,
                                      const QString& displayName)
{
    // An empty name field falls back to the stored player name. Both are cleaned before the check,
    // so the name that is checked is the very one that is saved.
    std::string name = DisplayNameRule::Cleaned(Text(displayName));
    if (name.empty())
        name = DisplayNameRule::Cleaned(_playerPrefs->GetString("UserLogin"));
    // The name is checked before the other fields, so only the first problem found is shown and
    // nothing is sent until all checks pass.
    if (const DisplayNameRule::Verdict verdict = Rule().Check(name); !verdict.Valid)
    {
        _registerErrors = verdict.Message;
        return;
    }
    if (email.isEmpty() || password.isEmpty() || confirmation.isEmpty())
    {
        _registerErrors = _localizer->GetText("sso_error_fields_required");
        return;
    }
    if (password != confirmation)
    {
        _registerErrors = _localizer->GetText("sso_passwords_do_not_match");
        return;
    }
    if (!_accounts || !_playerData || !_signIn)
        return;
    // A name refused after the registration is chosen again without registering twice.
    if (_registeredId == _signIn->User().LiveOpsID)
        return SaveRegisteredName(name);
    // The account's user name is its own id, so the device's account becomes the registered one.
    Run([this, id = _signIn->User().LiveOpsID, email = Text(email), password = Text(password), name] {
        return RegisterAccount(id, email, password, name);
    });
}

Task<> ProfileDialogLoginForm::RegisterAccount(std::string id, std::string email, std::string password,
                                               std::string name)
{
    // Only the registration itself is done here. The name is a request of its own, so it can fail
    // while the account already exists.
    const Answer<> registered = co_await _accounts->Register(id, email, password);
    if (!registered)
        co_return Failed(registered.Failure(), "Register", true);
    LiveOpsDebug::Log("Registered with a new e-mail address and the display name " + name);
    App::LiveOpsEvents::UserSignedUp.Raise();
    // Remembered so that a second press of Register for the same account only saves the name. The
    // sign-in property is tested again, as it may have changed during the wait.
    _registeredId = _signIn ? _signIn->User().LiveOpsID : std::string();
    SaveRegisteredName(name);
}

void ProfileDialogLoginForm::SaveRegisteredName(const std::string& name)
{
    Run([this, name] { return SaveName(name); });
}

Task<> ProfileDialogLoginForm::SaveName(std::string name)
{
    const Answer<> saved = co_await _accounts->UpdateDisplayName(name);
    // On failure the form stays open with its error, and _registeredId still marks the account as
    // registered, so the player can send another name.
    if (!saved)
        co_return Failed(saved.Failure(), "Update display name", true);
    LiveOpsDebug::Log("Updated the display name to " + name);
    _registerErrors = "";
    _registerFormShown = false;
    UpdateLoginDisplayName(name);
    UpdateCrossPlatformDisplayName(name);
}

void ProfileDialogLoginForm::Login(const QString& email, const QString& password)
{
    if (!_accounts || !_playerData || !_signIn)
        return;
    _loginErrors = "";
    _forgotPasswordResult = "";
    if (email.isEmpty() || password.isEmpty())
    {
        _loginErrors = _localizer->GetText("sso_error_fields_required");
        return;
    }
    // An empty custom id tells SignInWithEmail that there is nothing to link.
    if (_signIn->HasLinkedAccount())
        return LoginWithEmail(Text(email), Text(password), "");
    // A device without an account of its own is linked into the one it logs in to.
    Run([this, email = Text(email), password = Text(password)] { return LoginLinkingThisDevice(email, password); });
}

Task<> ProfileDialogLoginForm::LoginLinkingThisDevice(std::string email, std::string password)
{
    // The profile is read before the login, while it is still that of this device's player; its
    // custom id is what gets linked to the account afterwards.
    const Answer<PlayerProfile> profile = co_await _accounts->GetProfile();
    if (!profile)
        co_return Failed(profile.Failure(), "GetProfile", false);
    LoginWithEmail(email, password, profile->CustomId);
}

void ProfileDialogLoginForm::LoginWithEmail(const std::string& email, const std::string& password,
                                            const std::string& customIdToLink)
{
    Run([this, email, password, customIdToLink] { return SignInWithEmail(email, password, customIdToLink); });
}

Task<> ProfileDialogLoginForm::SignInWithEmail(std::string email, std::string password, std::string customIdToLink)
{
    const Answer<Token> token = co_await _accounts->Login(email, password);
    if (!token)
        co_return Failed(token.Failure(), "Login", false);
    // The event tells whether this login is also going to link the device; it is raised before the
    // linking is tried.
    App::LiveOpsEvents::UserLoggedIn.Raise(!customIdToLink.empty());
    if (!customIdToLink.empty())
    {
        const Answer<> linked =
            co_await _accounts->LinkExistingAccount(customIdToLink, DeviceSecret(*_storage).Get(), true);
        // A failed link ends the chain although the login itself went through, so no name is
        // settled and newUserLogin is not emitted.
        if (!linked)
            co_return Failed(linked.Failure(), "LinkExistingAccount", false);
    }
    SetDisplayNameAfterLogin();
}

void ProfileDialogLoginForm::SetDisplayNameAfterLogin()
{
    Run([this] { return SettleDisplayName(); });
}

Task<> ProfileDialogLoginForm::SettleDisplayName()
{
    const Answer<std::string> name = co_await _playerData->GetUserCrossPlatformDisplayName();
    if (!name)
        co_return Failed(name.Failure(), "GetUserCrossPlatformDisplayName", false);
    // A name found on the server is used for the sign-in and saved as the account's display name.
    // It is not written back to the place it was read from, unlike a name chosen in the prompt
    // below.
    if (!name->empty())
    {
        UpdateLoginDisplayName(*name);
        UpdateSavedDisplayName(*name);
        co_return;
    }
    // The rest of the login waits in this callback until SubmitDisplayName accepts a name. It is
    // kept in a member of this object, so the captured pointer does not outlive the form through
    // it.
    RequestNewDisplayName([this](const std::string& chosen) {
        UpdateLoginDisplayName(chosen);
        UpdateSavedDisplayName(chosen);
        UpdateCrossPlatformDisplayName(chosen);
    });
}

void ProfileDialogLoginForm::UpdateLoginDisplayName(const std::string& name)
{
    Run([this, name] { return FinishLogin(name); });
}

Task<> ProfileDialogLoginForm::FinishLogin(std::string name)
{
    // Asked again after the login or registration, because the ids and the picture must be those
    // of the account now signed in. If this fails, the signed-in player is left unchanged and no
    // signal is emitted.
    const Answer<PlayerProfile> profile = co_await _accounts->GetProfile();
    if (!profile)
    {
        LiveOpsDebug::LogError(profile.Failure(), "GetProfile");
        co_return;
    }
    // The custom id is the device's credential: it is stored, never logged.
    LiveOpsDebug::Log("Got the profile of " + name);
    // An empty picture address is passed as no value rather than as an empty one.
    if (_signIn)
        _signIn->FinishLogin(name, profile->AvatarUrl.empty() ? std::nullopt : std::optional(profile->AvatarUrl),
                             profile->CustomId, profile->PlayerId);
    Q_EMIT newUserLogin();
}

void ProfileDialogLoginForm::UpdateSavedDisplayName(const std::string& name)
{
    // The form does not wait for this write: its outcome goes to the log and not to the player.
    Run([this, name] {
        return LiveOpsDebug::LogWhenDone(_accounts->UpdateDisplayName(name), "Updated display name",
                                         std::string(Protocol::Backend::Api::UpdateDisplayName::Name));
    });
}

void ProfileDialogLoginForm::UpdateCrossPlatformDisplayName(const std::string& name)
{
    Run([this, name] {
        return LiveOpsDebug::LogWhenDone(_playerData->SetUserCrossPlatformDisplayName(name),
                                         "Updated cross platform display name to " + name,
                                         "SetUserCrossPlatformDisplayName");
    });
}

void ProfileDialogLoginForm::ForgotPassword(const QString& email)
{
    if (!_accounts)
        return;
    _loginErrors = "";
    // The old result is cleared first, so a message about an earlier mail does not stand beside a
    // new error.
    _forgotPasswordResult = "";
    if (email.isEmpty())
    {
        _loginErrors = _localizer->GetText("sso_error_fields_required");
        return;
    }
    Run([this, email = Text(email)] { return AskForRecoveryMail(email); });
}

Task<> ProfileDialogLoginForm::AskForRecoveryMail(std::string email)
{
    const Answer<> sent = co_await _accounts->SendForgotPasswordEmail(email, BackendTitleId::GetID());
    if (!sent)
        co_return Failed(sent.Failure(), "SendForgotPasswordEmail", false);
    _forgotPasswordResult = _localizer->GetText("sso_password_reset_email_sent");
}

void ProfileDialogLoginForm::RequestNewDisplayName(std::function<void(const std::string&)> onAccepted)
{
    // Replaces a callback still waiting, which is then never called.
    _onNameAccepted = std::move(onAccepted);
    _namePromptErrors = "";
    _namePromptShown = true;
}

void ProfileDialogLoginForm::SubmitDisplayName(const QString& name)
{
    const std::string chosen = DisplayNameRule::Cleaned(Text(name));
    const DisplayNameRule::Verdict verdict = Rule().Check(chosen);
    _namePromptErrors = verdict.Message;
    // A refused name leaves the prompt open and the callback in place for another try.
    if (!verdict.Valid)
        return;
    _namePromptShown = false;
    // The callback is taken out before it is called, so a second submit cannot run it again, and a
    // new request made from within it is not wiped afterwards.
    if (auto accepted = std::exchange(_onNameAccepted, nullptr))
        accepted(chosen);
}

void ProfileDialogLoginForm::DrawRandomName()
{
    // The name parts are read from the asset folder on the first draw and kept for later ones.
    if (!_randomNames)
        _randomNames = RandomNameSettings::Load(App::Application::Current().AssetFolder);
    _drawnName = RandomDisplayName(*_randomNames, DisplayNameRule::MaxLength, _random);
}

// Writes to the error text of the form in use: registering selects the registration's, while
// login, linking and recovery mail share the login's.
void ProfileDialogLoginForm::Failed(const FailureCallback& fail, std::string_view step, bool registering)
{
    // The server's words name the call and its code: they go to the log, and the player reads the code's own text.
    LiveOpsDebug::LogError(fail, step);
    (registering ? _registerErrors : _loginErrors) = LiveOpsErrorCodes::PlayerText(
        fail, *_localizer, registering ? "sso_error_unknown_code" : "sso_unknown_login_error");
}
}
