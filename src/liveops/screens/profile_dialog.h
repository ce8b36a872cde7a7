#pragma once

#include "app/platform/build_version.h"
#include "app/social/achievement_service.h"
#include "engine/services.h"
#include "front_end/screens/shell/menu_dialog.h"
#include "liveops/avatars/profile_picture_downloader.h"
#include "liveops/challenges/live_ops_challenges.h"
#include "liveops/client/live_ops_sso.h"
#include "liveops/ranks/live_ops_ranks.h"
#include "state/localisation.h"

#include <QVariantList>

namespace Crovask
{
class GameContent;
}

namespace Crovask::FrontEnd
{
class CvkStatisticsService;
}

namespace Crovask::App
{
class IPlatformService;
class IPlayerPrefs;
class IStorage;
}

namespace Crovask::LiveOps::Backend
{
class IAccountService;
class IPlayerDataService;
}

namespace Crovask::LiveOps
{
class StatisticsSyncService;

/// The player's profile: a header with his name and rank, a row of sections of which one is shown, the prompt to sign
/// up that stands before every section while he has no account, and the notice of a failed sign-in. A player has an
/// account once his signed-in user has a display name; a device signed in without one counts as signed out here.
///
/// The account section also pages through the statistics kept on this machine, which need no connection.
class ProfileDialog : public FrontEnd::Dialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ProfileDialogBase)
    /// The scene's sign-in; without one the player stays signed out.
    CROVASK_PROPERTY(Crovask::LiveOps::LiveOpsSSO*, signIn)
    CROVASK_PROPERTY(Crovask::LiveOps::LiveOpsRanks*, ranks)
    CROVASK_PROPERTY(Crovask::LiveOps::LiveOpsChallenges*, challenges)
    CROVASK_PROPERTY(Crovask::LiveOps::LiveOpsProfilePictureDownloader*, avatars)
    CROVASK_PROPERTY(bool, rankOverlayShown)
    CROVASK_PROPERTY(bool, pictureOverlayShown)
    CROVASK_PROPERTY(bool, showingPersistentChallenges, true)
    CROVASK_PROPERTY(QString, displayName)
    /// His display name; for a guest, the name that the others see in rooms; or that he is not signed in at all.
    CROVASK_PROPERTY(QString, headerName)
    CROVASK_PROPERTY(QString, rankText)
    /// Signed in at all, with an account or without.
    CROVASK_PROPERTY(bool, signedIn)
    /// "account", "friends", "leaderboard", "challenges" or "login".
    CROVASK_PROPERTY(QString, section, "account")
    CROVASK_PROPERTY(bool, upsellShown)
    /// Empty while no sign-in has failed.
    CROVASK_PROPERTY(QString, failedToLoginMessage)
    CROVASK_PROPERTY(bool, statisticsShown)
    CROVASK_PROPERTY(QString, statisticsTitle)
    /// Each a map of "name" and "value".
    CROVASK_PROPERTY(QVariantList, statisticsRows)
    /// "Player ID: " and his id, while he is signed in.
    CROVASK_PROPERTY(QString, playerIdLine)
    CROVASK_PROPERTY(QString, changeNameErrors)
    /// Why the account's statistics could not be read, or empty.
    CROVASK_PROPERTY(QString, statisticsErrors)
    CROVASK_PROPERTY(bool, deleteAccountShown)
    /// The question whether he means to log out.
    CROVASK_PROPERTY(bool, logOutShown)
    /// Whether the retry of the sign-in may be pressed again.
    CROVASK_PROPERTY(bool, canRetrySignIn, true)
    /// Builds that are not public offer to mark every achievement not earned, here and on the platform.
    CROVASK_PROPERTY(bool, canClearAchievements, !App::BuildVersion::IsPublic())

public:
    using Dialog::Dialog;

    bool HasAccount() const { return !displayName().isEmpty(); }

    /// The signed-in user is known, or has changed; empty when he has no account.
    Q_INVOKABLE void UpdateLoggedInText(const QString& displayName);
    Q_INVOKABLE void HandleFailedToLogin(int errorCode);
    Q_INVOKABLE void CloseFailedToLoginModal();

    /// A section button: straight there with an account, else the prompt to sign up first.
    Q_INVOKABLE void CheckUpsellBeforeDialogSwitch(const QString& newSection);
    Q_INVOKABLE void AcceptUpsell();
    Q_INVOKABLE void DeclineUpsell();
    Q_INVOKABLE void TransitionToNewSection(const QString& newSection);
    /// Once the player has logged in or made his account: on to the section that he was going to when he was asked for
    /// one.
    Q_INVOKABLE void ShowSignedInAccount();

    Q_INVOKABLE void ToggleStatsView();
    /// One page on (1) or back (-1), round the ends.
    Q_INVOKABLE void ChangeView(int change);
    Q_INVOKABLE void RetrySignIn();

    Q_INVOKABLE void ChangeDisplayNameButton(const QString& name);
    Q_INVOKABLE void ToggleRankModal() { _rankOverlayShown = HasAccount() && !rankOverlayShown(); }
    Q_INVOKABLE void TogglePictureOverlay() { _pictureOverlayShown = HasAccount() && !pictureOverlayShown(); }
    /// The chosen row of the rank overlay; a locked one is not his to choose.
    Q_INVOKABLE void ConfirmRankSelection(const QString& rankId);
    Q_INVOKABLE void SwitchChallengesView() { _showingPersistentChallenges = !showingPersistentChallenges(); }
    Q_INVOKABLE void ToggleDeleteAccountModal() { _deleteAccountShown = !deleteAccountShown(); }
    Q_INVOKABLE void ToggleLogOutModal() { _logOutShown = HasAccount() && !logOutShown(); }
    /// Does what the debug window's control does: ends the session on the server, forgets the credentials stored on
    /// this machine and signs in as a new guest, so that nobody who plays here later is in his account.
    Q_INVOKABLE void LogOut();
    /// A guest's way to the registration form.
    Q_INVOKABLE void Register() { TransitionToNewSection("login"); }
    /// Opens the request to delete the account in the player's mail program.
    Q_INVOKABLE void OpenDeleteAccountEmail();
    Q_INVOKABLE void ClearAchievements();
    /// The request names the account signed in now, never an earlier one.
    QUrl DeleteAccountEmail() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct StatisticsPage
    {
        std::string TitleKey;
        /// The character's text key, for a page of one character.
        std::string CharacterKey;
        std::string CharacterName;
        int Period = -1;
        std::vector<std::string_view> Keys;
    };

    std::vector<StatisticsPage> Pages() const;
    void ShowPage();
    void ShowName();
    void ShowUser(const LoggedInUser& user);
    Task<> ChangeDisplayName(std::string chosen);

    Engine::Injected<ILocalisationService> _localiser;
    Engine::Injected<FrontEnd::CvkStatisticsService> _statistics;
    Engine::Injected<GameContent> _content;
    Engine::Injected<LiveOps::Backend::IAccountService> _accounts;
    Engine::Injected<LiveOps::Backend::IPlayerDataService> _playerData;
    Engine::Injected<StatisticsSyncService> _sync;
    Engine::Injected<App::AchievementService> _achievements;
    Engine::Injected<App::IPlayerPrefs> _prefs;
    Engine::Injected<App::IPlatformService> _platform;
    Engine::Injected<App::IStorage> _storage;
    Subscription _statsLoaded;
    Subscription _statsFailed;
    Subscription _login;
    Subscription _failedToLogin;
    QString _lastTransition;
    std::string _userId;
    int _pageIndex = 0;
};
}
