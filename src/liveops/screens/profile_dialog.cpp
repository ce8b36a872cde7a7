/*
 * Runs the profile dialog: who is signed in, which section is open, and the pages of statistics.
 * Sign-in events pass through ShowUser or HandleFailedToLogin, which set the signed-in flag and
 * the display name, and ShowName derives the header from those two. An empty display name means no
 * account, and that one test decides the sign-up prompt, the overlays and whether the statistics
 * can be hidden. The section asked for last is remembered, so that the player can be taken there
 * after signing up. Statistics pages are rebuilt from Pages whenever they are needed, and only the
 * page index is kept.
 */
#include "liveops/screens/profile_dialog.h"

#include "app/analytics/live_ops_events.h"
#include "app/platform/global_settings.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "app/storage/storage.h"
#include "content/game_content.h"
#include "front_end/screens/settings/email.h"
#include "front_end/statistics/cvk_statistics_service.h"
#include "front_end/statistics/statistics_keys.h"
#include "liveops/backend/live_ops_services.h"
#include "liveops/client/guest_name.h"
#include "liveops/client/live_ops_debug.h"
#include "liveops/client/live_ops_error_codes.h"
#include "liveops/screens/display_name_rule.h"
#include "liveops/stats_sync/statistics_sync_service.h"
#include "protocol/backend/backend_calls.h"
#include "state/players/character_sheet.h"

#include <QDesktopServices>
#include <QVariantMap>

namespace Crovask::LiveOps
{
using FrontEnd::CvkStatisticsService;
namespace Keys = FrontEnd::StatisticsKeys;

namespace
{
/// The keys at [first, last] of the statistic keys.
std::vector<std::string_view> Span(std::size_t first, std::size_t last)
{
    // Both ends are included, hence the 1 added to the end: Span(0, 8) gives nine keys. The
    // positions rest on the order of the key table, so a key inserted there shifts every range
    // used below.
    return {Keys::Keys.begin() + static_cast<std::ptrdiff_t>(first),
            Keys::Keys.begin() + static_cast<std::ptrdiff_t>(last) + 1};
}

/// The counters of whole games, not of particular cards.
std::vector<std::string_view> GameWide()
{
    // Two separate ranges, 9 and 16 keys, 25 together. The gaps they leave, 9 to 53 and from 70
    // on, are the card pages in Pages.
    std::vector<std::string_view> keys = Span(0, 8);
    const std::vector<std::string_view> hunters = Span(54, 69);
    keys.insert(keys.end(), hunters.begin(), hunters.end());
    return keys;
}
}

void ProfileDialog::OnEnabled()
{
    Dialog::OnEnabled();
    if (LiveOpsSSO* signIn = _signIn)
    {
        // The current state is read as well as subscribed to, since the sign-in may have finished
        // or changed while the dialog was closed.
        _signedIn = signIn->IsLoggedIn();
        ShowUser(signIn->User());
        _login = signIn->OnLogin.Subscribe([this](const LoggedInUser& user) { ShowUser(user); });
        _failedToLogin = signIn->OnFailedToLogin.Subscribe([this](int code) {
            _canRetrySignIn = true;
            HandleFailedToLogin(code);
        });
    }
    // A player who is not signed in when the dialog opens can retry at once; afterwards the button
    // returns only when an attempt fails.
    _canRetrySignIn = !signedIn();
    if (_sync)
    {
        // A successful load clears the old error and rebuilds the page, as the rows are a snapshot
        // and do not follow the service.
        _statsLoaded = _sync->OnStatsLoaded.Subscribe([this] {
            _statisticsErrors = "";
            ShowPage();
        });
        _statsFailed = _sync->OnStatsFailedToLoad.Subscribe([this](const LiveOps::Backend::FailureCallback& fail) {
            _statisticsErrors = LiveOpsErrorCodes::GetLocalisedError("sso_error_stats", fail, *_localiser);
        });
    }
    // These start afresh at each opening. The page index is left alone, so the statistics reopen
    // on the page last seen.
    _upsellShown = false;
    _logOutShown = false;
    _section = "account";
    // Without an account only the statistics are his to see.
    _statisticsShown = !HasAccount() || _statisticsShown;
    ShowName();
    ShowPage();
}

void ProfileDialog::ShowUser(const LoggedInUser& user)
{
    _userId = user.LiveOpsID;
    _playerIdLine = _userId.empty() ? "" : _localiser->GetText("sso_player_id") + ": " + _userId;
    // Skipped without an id, because UpdateLoggedInText would mark the player as signed in.
    if (!_userId.empty())
        UpdateLoggedInText(QString::fromStdString(user.DisplayName));
}

void ProfileDialog::ChangeDisplayNameButton(const QString& name)
{
    _changeNameErrors = "";
    // The cleaned name is both checked and sent, so spaces around it do not count towards the
    // length.
    const std::string chosen = DisplayNameRule::Cleaned(name.toStdString());
    const DisplayNameRule::Verdict verdict = DisplayNameRule{*_localiser}.Check(chosen);
    if (!verdict.Valid || !_accounts || !_playerData)
    {
        _changeNameErrors = verdict.Message;
        return;
    }
    Run([this, chosen] { return ChangeDisplayName(chosen); });
}

// Two calls in a fixed order: the account's name first, then the name used across platforms, which
// is tried only if the first succeeded. The header and the sign-in take the new name after both.
// `chosen` is passed by value because the coroutine outlives the call that started it.
Task<> ProfileDialog::ChangeDisplayName(std::string chosen)
{
    using LiveOps::Backend::Answer;
    const auto failed = [this](const LiveOps::Backend::FailureCallback& fail) {
        LiveOpsDebug::LogError(fail, Protocol::Backend::Api::UpdateDisplayName::Name);
        _changeNameErrors = LiveOpsErrorCodes::GetLocalisedError("sso_error_change_display_name", fail, *_localiser);
    };
    const Answer<> updated = co_await _accounts->UpdateDisplayName(chosen);
    if (!updated)
        co_return failed(updated.Failure());
    LiveOpsDebug::Log("Updated player's display name to " + chosen);
    const Answer<> everywhere = co_await _playerData->SetUserCrossPlatformDisplayName(chosen);
    if (!everywhere)
        co_return failed(everywhere.Failure());
    LiveOpsDebug::Log("Updated Cross Platform Display name to " + chosen);
    if (LiveOpsSSO* signIn = _signIn)
        signIn->SetNewDisplayName(chosen);
    UpdateLoggedInText(QString::fromStdString(chosen));
    App::LiveOpsEvents::DisplayNameChanged.Raise();
}

void ProfileDialog::ConfirmRankSelection(const QString& rankId)
{
    _rankOverlayShown = false;
    // The overlay closes whatever was picked, but only an owned rank goes on. The shown rank
    // changes later, once the server has answered.
    if (LiveOpsRanks* ranks = _ranks; ranks && !rankId.isEmpty() && ranks->UserOwnsRank(rankId.toStdString()))
        ranks->OnRankUpdateRequest(rankId);
}

QUrl ProfileDialog::DeleteAccountEmail() const
{
    const FrontEnd::Email request{App::ZelvoTechGlobalSettings::Inst().Publisher.SupportEmail,
                                  "sso_delete_account_subject",
                                  {"sso_delete_account_line"}};
    // Built at the time of the call from the current id, which LogOut clears.
    return request.Link({"LiveOps ID: " + _userId}, *_localiser);
}

void ProfileDialog::OpenDeleteAccountEmail()
{
    _deleteAccountShown = false;
    QDesktopServices::openUrl(DeleteAccountEmail());
}

void ProfileDialog::OnDisabled()
{
    // A closed dialog no longer reacts to these events. What it misses is made up for in
    // OnEnabled, which reads the user again and subscribes anew.
    _login = {};
    _failedToLogin = {};
    _statsLoaded = {};
    _statsFailed = {};
    Dialog::OnDisabled();
}

void ProfileDialog::ShowName()
{
    // The order matters: a player with an account is signed in too, so testing the flag first
    // would show him as a guest. Only a player who is neither gets the text for not being logged
    // in.
    if (HasAccount())
        _headerName = displayName();
    else if (signedIn())
        _headerName = QString::fromStdString(_localiser->GetText(
            "sso_guest_name", {{"{name}", GuestName(_prefs ? &*_prefs : nullptr, _platform ? &*_platform : nullptr,
                                                    _storage ? &*_storage : nullptr)}}));
    else
        _headerName = QString::fromStdString(_localiser->GetText("sso_user_not_logged_in"));
}

void ProfileDialog::LogOut()
{
    _logOutShown = false;
    LiveOpsSSO* signIn = _signIn;
    if (!HasAccount() || !signIn)
        return;
    LiveOpsDebug::Log("The player logged out");
    // Until the new guest is signed in he is nobody here: nothing of the account stays on screen meanwhile.
    _displayName = "";
    // Both the name and this flag must be cleared before ShowName, which would otherwise still
    // show the account or a guest.
    _signedIn = false;
    _userId.clear();
    _playerIdLine = "";
    _rankOverlayShown = false;
    _pictureOverlayShown = false;
    _deleteAccountShown = false;
    _statisticsShown = true;
    _section = "account";
    ShowName();
    ShowPage();
    // Comes last, so that a sign-in or failure that follows from it writes over the cleared state
    // instead of being wiped by it.
    signIn->ClearSavedGUID();
}

void ProfileDialog::UpdateLoggedInText(const QString& displayName)
{
    // Set before ShowName, which tells a guest from a signed-out player by this flag. An empty
    // name is a valid call and means a guest, for whom the statistics are then forced open.
    _signedIn = true;
    _displayName = displayName;
    ShowName();
    if (!HasAccount())
        _statisticsShown = true;
}

void ProfileDialog::HandleFailedToLogin(int errorCode)
{
    _signedIn = false;
    // Clearing the name also makes HasAccount false, so the sections lead to the sign-up prompt
    // again.
    _displayName = "";
    ShowName();
    // A code without a text of its own falls back to the general message, so the notice does not
    // stay empty for want of one.
    _failedToLoginMessage = QString::fromStdString(
        LiveOpsErrorCodes::CodeText(errorCode, *_localiser).value_or(_localiser->GetText("sso_unknown_login_error")));
}

void ProfileDialog::CloseFailedToLoginModal()
{
    _failedToLoginMessage = "";
}

void ProfileDialog::CheckUpsellBeforeDialogSwitch(const QString& newSection)
{
    // Remembered with or without an account: the prompt's events and ShowSignedInAccount read it
    // later. For "friends" the event carries "friendsSection" and "friends".
    _lastTransition = newSection;
    if (HasAccount())
        return TransitionToNewSection(newSection);
    _upsellShown = true;
    App::LiveOpsEvents::UpsellDialogShown.Raise((newSection + "Section").toStdString(), newSection.toStdString());
}

void ProfileDialog::AcceptUpsell()
{
    _upsellShown = false;
    // Goes straight to the login section and not through CheckUpsellBeforeDialogSwitch, which
    // would overwrite the remembered section and show the prompt again.
    TransitionToNewSection("login");
    App::LiveOpsEvents::UpsellDialogAccepted.Raise((_lastTransition + "Section").toStdString(),
                                                   _lastTransition.toStdString());
}

void ProfileDialog::DeclineUpsell()
{
    // The section does not change, so the player stays where he was before he pressed the button.
    _upsellShown = false;
    App::LiveOpsEvents::UpsellDialogClosed.Raise((_lastTransition + "Section").toStdString(),
                                                 _lastTransition.toStdString());
}

void ProfileDialog::TransitionToNewSection(const QString& newSection)
{
    _section = newSection;
    // Only the account section shows statistics, so only there are the rows read again.
    if (newSection == "account")
        ShowPage();
    App::LiveOpsEvents::LiveOpsSectionViewed.Raise(newSection.toStdString());
}

void ProfileDialog::ShowSignedInAccount()
{
    // A player who was asked to sign up on his way to "friends" lands there. With nothing
    // remembered, or "login" itself, he goes to the account and not back to the form.
    TransitionToNewSection(_lastTransition.isEmpty() || _lastTransition == "login" ? "account" : _lastTransition);
}

void ProfileDialog::ToggleStatsView()
{
    // Without an account the statistics are always shown, so there is nothing to switch.
    if (!HasAccount())
        return;
    _statisticsShown = !_statisticsShown;
    App::LiveOpsEvents::StatsSectionToggled.Raise(statisticsShown());
}

void ProfileDialog::ChangeView(int change)
{
    const int count = static_cast<int>(Pages().size());
    // In C++ the remainder of a negative number is negative, so the count is added and the
    // remainder taken again. With six pages, one back from page 0 gives -1, then 5; one on from
    // page 5 gives 0.
    _pageIndex = ((_pageIndex + change) % count + count) % count;
    ShowPage();
    App::LiveOpsEvents::NewStatsSectionLoaded.Raise(Pages()[static_cast<std::size_t>(_pageIndex)].TitleKey);
}

void ProfileDialog::RetrySignIn()
{
    // Stops a second press while the attempt runs; the failure handler set in OnEnabled allows it
    // again.
    _canRetrySignIn = false;
    if (LiveOpsSSO* signIn = _signIn)
        signIn->LoginAsAnonymousUser();
}

// The page order is fixed: three general pages, one for each character sheet, then day, week and
// month. Without content there are six pages, with four characters ten.
std::vector<ProfileDialog::StatisticsPage> ProfileDialog::Pages() const
{
    using enum FrontEnd::CvkStatisticsService::Period;
    std::vector<StatisticsPage> pages{
        {.TitleKey = "sso_general_stats", .Keys = GameWide()},
        {.TitleKey = "sso_stats_title_morvane_cards", .Keys = Span(9, 53)},
        {.TitleKey = "sso_stats_title_hunter_cards", .Keys = Span(70, 117)},
    };
    if (_content)
    {
        for (const Core::CharacterSheetData* sheet : _content->All<Core::CharacterSheetData>())
        {
            // The key gives the translated name for the title, while the plain name is what the
            // statistics are looked up by; a name that is not empty marks a character's page.
            pages.push_back({.TitleKey = "sso_character_stats",
                             .CharacterKey = sheet->CharacterNameLocalisationKey,
                             .CharacterName = sheet->Name,
                             .Keys = GameWide()});
        }
    }
    // Kept as a number so that -1, the default, can stand for no period; ShowPage casts it back.
    pages.push_back({.TitleKey = "sso_daily_stats", .Period = ToNumber(Daily), .Keys = GameWide()});
    pages.push_back({.TitleKey = "sso_weekly_stats", .Period = ToNumber(Weekly), .Keys = GameWide()});
    pages.push_back({.TitleKey = "sso_monthly_stats", .Period = ToNumber(Monthly), .Keys = GameWide()});
    return pages;
}

void ProfileDialog::ShowPage()
{
    const std::vector<StatisticsPage> pages = Pages();
    // The number of pages follows the loaded content, so a kept index may be out of range. There
    // are at least six pages, so the upper end is never negative.
    _pageIndex = std::clamp(_pageIndex, 0, static_cast<int>(pages.size()) - 1);
    const StatisticsPage& page = pages[static_cast<std::size_t>(_pageIndex)];
    // Passed for every title, and left empty on pages that belong to no character.
    const LocaleParams character = {
        {"{characterName}", page.CharacterKey.empty() ? "" : _localiser->GetText(page.CharacterKey)}};
    _statisticsTitle = QString::fromStdString(_localiser->GetText(page.TitleKey, character));

    QVariantList rows;
    const FrontEnd::CvkStatisticsService& statistics = *_statistics;
    for (const std::string_view key : page.Keys)
    {
        const std::string name(key);
        // The character is tested first, then the period; a page with neither reads the general
        // total.
        const int value =
            !page.CharacterName.empty() ? statistics.GetStatForCharacter(page.CharacterName, key)
            : page.Period >= 0
                ? statistics.GetTimedStat(static_cast<FrontEnd::CvkStatisticsService::Period>(page.Period), key)
                : statistics.GetGeneralStatisticForKey(key);
        rows.push_back(
            QVariantMap{{"name", QString::fromStdString(statistics.TryGetLocalisedStatName(name))}, {"value", value}});
    }
    _statisticsRows = rows;
}

void ProfileDialog::ClearAchievements()
{
    // The permission is tested here too, so the call does nothing in a public build even if it is
    // reached without the button.
    if (canClearAchievements() && _achievements)
        _achievements->ResetAllAchievements();
}
}
