#include "liveops/screens/profile_login_form.h"

#include "app/analytics/live_ops_events.h"
#include "app/platform/application.h"
#include "app/storage/player_prefs.h"
#include "liveops/backend/backend_client.h"
#include "liveops/backend/live_ops_services.h"
#include "liveops/client/live_ops_credentials.h"
#include "liveops/client/live_ops_debug.h"

#include <QPointer>

namespace Crovask::FrontEnd::LiveOps
{
using namespace LiveOpsPlatformInterface;

namespace
{
std::string Text(const QString& text)
{
    return text.toStdString();
}
}

/// The services outlive the form: an answer that comes after it has gone is dropped.
template <class Callback>
auto ProfileDialogLoginForm::WhileAlive(Callback callback)
{
    return [self = QPointer<ProfileDialogLoginForm>(this), callback = std::move(callback)](auto&&... arguments) {
        if (self)
            callback(std::forward<decltype(arguments)>(arguments)...);
    };
}

void ProfileDialogLoginForm::OnEnabled()
{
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
    std::string name = DisplayNameRule::Cleaned(Text(displayName));
    if (name.empty())
        name = DisplayNameRule::Cleaned(_playerPrefs->GetString("UserLogin"));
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
    _accounts->Register(_signIn->User().LiveOpsID, Text(email), Text(password), WhileAlive([this, name] {
                            LiveOpsDebug::Log("Registered with a new e-mail address and the display name " + name);
                            App::LiveOpsEvents::UserSignedUp.Raise();
                            _registeredId = _signIn ? _signIn->User().LiveOpsID : std::string();
                            SaveRegisteredName(name);
                        }),
                        WhileAlive([this](const FailureCallback& fail) { Failed(fail, "Register", true); }));
}

void ProfileDialogLoginForm::SaveRegisteredName(const std::string& name)
{
    _accounts->UpdateDisplayName(
        name, WhileAlive([this, name] {
            LiveOpsDebug::Log("Updated the display name to " + name);
            _registerErrors = "";
            _registerFormShown = false;
            UpdateLoginDisplayName(name);
            UpdateCrossPlatformDisplayName(name);
        }),
        WhileAlive([this](const FailureCallback& fail) { Failed(fail, "Update display name", true); }));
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
    if (_signIn->HasLinkedAccount())
        return LoginWithEmail(Text(email), Text(password), "");
    // A device without an account of its own is linked into the one it logs in to.
    _accounts->GetProfile(
        WhileAlive([this, email = Text(email), password = Text(password)](const PlayerProfile& profile) {
            LoginWithEmail(email, password, profile.CustomId);
        }),
        WhileAlive([this](const FailureCallback& fail) { Failed(fail, "GetProfile", false); }));
}

void ProfileDialogLoginForm::LoginWithEmail(const std::string& email, const std::string& password,
                                            const std::string& customIdToLink)
{
    _accounts->Login(email, password, WhileAlive([this, customIdToLink](const Token&) {
                         App::LiveOpsEvents::UserLoggedIn.Raise(!customIdToLink.empty());
                         if (customIdToLink.empty())
                             return SetDisplayNameAfterLogin();
                         _accounts->LinkExistingAccount(customIdToLink, DeviceSecret(*_storage).Get(), true,
                                                        WhileAlive([this] { SetDisplayNameAfterLogin(); }),
                                                        WhileAlive([this](const FailureCallback& fail) {
                                                            Failed(fail, "LinkExistingAccount", false);
                                                        }));
                     }),
                     WhileAlive([this](const FailureCallback& fail) { Failed(fail, "Login", false); }));
}

void ProfileDialogLoginForm::SetDisplayNameAfterLogin()
{
    _playerData->GetUserCrossPlatformDisplayName(
        WhileAlive([this](const std::string& name) {
            if (!name.empty())
            {
                UpdateLoginDisplayName(name);
                UpdateSavedDisplayName(name);
                return;
            }
            RequestNewDisplayName([this](const std::string& chosen) {
                UpdateLoginDisplayName(chosen);
                UpdateSavedDisplayName(chosen);
                UpdateCrossPlatformDisplayName(chosen);
            });
        }),
        WhileAlive([this](const FailureCallback& fail) { Failed(fail, "GetUserCrossPlatformDisplayName", false); }));
}

void ProfileDialogLoginForm::UpdateLoginDisplayName(const std::string& name)
{
    _accounts->GetProfile(WhileAlive([this, name](const PlayerProfile& profile) {
                              // The custom id is the device's credential: it is stored, never logged.
                              LiveOpsDebug::Log("Got the profile of " + name);
                              if (_signIn)
                                  _signIn->FinishLogin(
                                      name, profile.AvatarUrl.empty() ? std::nullopt : std::optional(profile.AvatarUrl),
                                      profile.CustomId, profile.PlayerId);
                              Q_EMIT newUserLogin();
                          }),
                          [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "GetProfile"); });
}

void ProfileDialogLoginForm::UpdateSavedDisplayName(const std::string& name)
{
    _accounts->UpdateDisplayName(
        name, [] { LiveOpsDebug::Log("Updated display name"); },
        [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "UpdateDisplayName"); });
}

void ProfileDialogLoginForm::UpdateCrossPlatformDisplayName(const std::string& name)
{
    _playerData->SetUserCrossPlatformDisplayName(
        name, [name] { LiveOpsDebug::Log("Updated cross platform display name to " + name); },
        [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "SetUserCrossPlatformDisplayName"); });
}

void ProfileDialogLoginForm::ForgotPassword(const QString& email)
{
    if (!_accounts)
        return;
    _loginErrors = "";
    _forgotPasswordResult = "";
    if (email.isEmpty())
    {
        _loginErrors = _localizer->GetText("sso_error_fields_required");
        return;
    }
    _accounts->SendForgotPasswordEmail(
        Text(email), BackendTitleId::GetID(),
        WhileAlive([this] { _forgotPasswordResult = _localizer->GetText("sso_password_reset_email_sent"); }),
        WhileAlive([this](const FailureCallback& fail) { Failed(fail, "SendForgotPasswordEmail", false); }));
}

void ProfileDialogLoginForm::RequestNewDisplayName(std::function<void(const std::string&)> onAccepted)
{
    _onNameAccepted = std::move(onAccepted);
    _namePromptErrors = "";
    _namePromptShown = true;
}

void ProfileDialogLoginForm::SubmitDisplayName(const QString& name)
{
    const std::string chosen = DisplayNameRule::Cleaned(Text(name));
    const DisplayNameRule::Verdict verdict = Rule().Check(chosen);
    _namePromptErrors = verdict.Message;
    if (!verdict.Valid)
        return;
    _namePromptShown = false;
    if (auto accepted = std::exchange(_onNameAccepted, nullptr))
        accepted(chosen);
}

void ProfileDialogLoginForm::DrawRandomName()
{
    if (!_randomNames)
        _randomNames = RandomNameSettings::Load(App::Application::Current().AssetFolder);
    _drawnName = RandomDisplayName(*_randomNames, DisplayNameRule::MaxLength, _random);
}

void ProfileDialogLoginForm::Failed(const FailureCallback& fail, std::string_view step, bool registering)
{
    LiveOpsDebug::LogError(fail, step);
    (registering ? _registerErrors : _loginErrors) = fail.message;
}
}
