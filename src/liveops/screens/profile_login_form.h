#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "liveops/client/live_ops_sso.h"
#include "liveops/screens/display_name_rule.h"
#include "state/localisation.h"

#include <functional>
#include <random>

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::LiveOps::Backend
{
class IAccountService;
class IPlayerDataService;
struct FailureCallback;
}

namespace Crovask::LiveOps
{
/// Signing in with an e-mail address, registering this device's account, and asking for a new password. A device that
/// is signed in without an account is linked to the account it logs in to, so it signs in to that one from then on.
/// Nothing typed here is stored or written to the log but the display name.
class ProfileDialogLoginForm : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ProfileLoginFormBase)
    CROVASK_PROPERTY(Crovask::LiveOps::LiveOpsSSO*, signIn)
    /// Else the registration form.
    CROVASK_PROPERTY(bool, showingLogin)
    CROVASK_PROPERTY(bool, passwordsShown)
    CROVASK_PROPERTY(QString, loginErrors)
    CROVASK_PROPERTY(QString, registerErrors)
    CROVASK_PROPERTY(QString, forgotPasswordResult)
    /// Hidden once a new account has its display name.
    CROVASK_PROPERTY(bool, registerFormShown, true)
    CROVASK_PROPERTY(bool, namePromptShown)
    CROVASK_PROPERTY(QString, namePromptErrors)
    /// A drawn name for the prompt's field.
    CROVASK_PROPERTY(QString, drawnName)

public:
    using Component::Component;

    Q_INVOKABLE void ShowLoginForm();
    Q_INVOKABLE void ShowRegisterForm();
    Q_INVOKABLE void ToggleBetweenForms();
    Q_INVOKABLE void TogglePasswordViewing() { _passwordsShown = !passwordsShown(); }
    Q_INVOKABLE void Login(const QString& email, const QString& password);
    Q_INVOKABLE void Register(const QString& email, const QString& password, const QString& confirmation,
                              const QString& displayName);
    Q_INVOKABLE void ForgotPassword(const QString& email);

    /// Asks for a display name; each request asks afresh, and only the last one is answered.
    void RequestNewDisplayName(std::function<void(const std::string&)> onAccepted);
    Q_INVOKABLE void SubmitDisplayName(const QString& name);
    Q_INVOKABLE void DrawRandomName();

    DisplayNameRule Rule() const;

Q_SIGNALS:
    /// An e-mail sign-in has filled in the signed-in player.
    void newUserLogin();

protected:
    void OnEnabled() override;

private:
    Task<> RegisterAccount(std::string id, std::string email, std::string password, std::string name);
    Task<> SaveName(std::string name);
    Task<> LoginLinkingThisDevice(std::string email, std::string password);
    Task<> SignInWithEmail(std::string email, std::string password, std::string customIdToLink);
    Task<> SettleDisplayName();
    Task<> FinishLogin(std::string name);
    Task<> AskForRecoveryMail(std::string email);
    void Failed(const LiveOps::Backend::FailureCallback& fail, std::string_view step, bool registering);
    void LoginWithEmail(const std::string& email, const std::string& password, const std::string& customIdToLink);
    void SaveRegisteredName(const std::string& name);
    void SetDisplayNameAfterLogin();
    void UpdateLoginDisplayName(const std::string& name);
    void UpdateSavedDisplayName(const std::string& name);
    void UpdateCrossPlatformDisplayName(const std::string& name);

    Engine::Injected<LiveOps::Backend::IAccountService> _accounts;
    Engine::Injected<LiveOps::Backend::IPlayerDataService> _playerData;
    Engine::Injected<ILocalisationService> _localizer;
    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    Engine::Injected<App::IStorage> _storage;
    std::function<void(const std::string&)> _onNameAccepted;
    /// The account registered here, whose name is still to be saved.
    std::string _registeredId;
    std::optional<RandomNameSettings> _randomNames;
    std::mt19937 _random{std::random_device()()};
};
}
