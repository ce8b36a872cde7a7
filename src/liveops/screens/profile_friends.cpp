/*
 * Keeps the downloaded friends in _loadedFriends and the one player found by a server search in
 * _found, and turns both into rows for the screen in ShowRows. A press on a row puts the player's
 * id into _processing, which blocks a second press, and starts a coroutine that waits for the
 * server. Success goes through ChangeAndAlertStatus, which frees the id and sets the new status in
 * both places; most failures are logged and free the id at once. A NotFound answer to a change
 * instead puts the id into _gone until the player closes the message.
 */
#include "liveops/screens/profile_friends.h"

#include "liveops/backend/live_ops_services.h"
#include "liveops/client/live_ops_debug.h"
#include "liveops/client/live_ops_error_codes.h"

#include <QVariantMap>

#include <algorithm>

namespace Crovask::LiveOps
{
using namespace LiveOps::Backend;

namespace
{
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}
}

void ProfileDialogFriends::OnEnabled()
{
    // Subscribed once, since a second subscription on a later enabling would download the list
    // twice for each Raise.
    if (!_reload)
        _reload = FriendReload.Subscribe([this] { GetFriends(); });
    GetFriends();
}

void ProfileDialogFriends::GetFriends()
{
    if (!_social)
        return;
    Run([this] { return Download(); });
}

Task<> ProfileDialogFriends::Download()
{
    Answer<std::vector<FriendProfile>> friends = co_await _social->GetFriends();
    if (friends)
        FriendsLoaded(std::move(*friends));
    else
        FriendsFailedToLoad(friends.Failure());
}

void ProfileDialogFriends::FriendsLoaded(std::vector<FriendProfile> friends)
{
    _failedToLoad = false;
    // By code unit, so every name with a capital comes before every name without.
    std::ranges::sort(friends, {}, &FriendProfile::DisplayName);
    _loadedFriends = std::move(friends);
    _gone.clear();
    // Opens the list if at least one friend is to be shown, else the search. It has to come before
    // ShowRows, which reads the filter and the found player cleared here.
    ActivateContainer(std::ranges::any_of(_loadedFriends, &FriendProfile::ShouldShow));
    ShowRows();
}

void ProfileDialogFriends::FriendsFailedToLoad(const FailureCallback& fail)
{
    LiveOpsDebug::LogError(fail, "GetFriends");
    // Rows of an earlier download stay as they are, and only a later FriendsLoaded lowers the flag
    // again.
    _failedToLoad = true;
}

void ProfileDialogFriends::RetryFriendDownload()
{
    // Goes through the static event, so GetFriends runs by way of the subscription made in
    // OnEnabled, as for other raisers of the event.
    FriendReload.Raise();
}

// Drops the input and results of both modes, so neither starts with leftovers of the other. The
// rows are not rebuilt here: the caller has to call ShowRows afterwards.
void ProfileDialogFriends::ActivateContainer(bool showFriends)
{
    _showingList = showFriends;
    _filter = "";
    _found.reset();
    _searchResult = QVariantList();
    _searchErrors = "";
}

void ProfileDialogFriends::SwitchContainers()
{
    ActivateContainer(!showingList());
    ShowRows();
}

void ProfileDialogFriends::SearchInputChanged(const QString& input)
{
    // Only an emptied field acts at once, by lifting the filter. Other text waits for Search, and
    // in search mode the last player found stays.
    if (input.isEmpty() && showingList())
    {
        _filter = "";
        ShowRows();
    }
}

void ProfileDialogFriends::Search(const QString& input)
{
    if (input.isEmpty())
        return;
    _searchErrors = "";
    if (showingList())
    {
        _filter = input;
        ShowRows();
        return;
    }
    if (!_social)
        return;
    _searching = true;
    _found.reset();
    _searchResult = QVariantList();
    // The name is copied, because the coroutine goes on after the caller's string may be gone.
    Run([this, name = input.toStdString()] { return Find(name); });
}

Task<> ProfileDialogFriends::Find(std::string name)
{
    const Answer<SearchedUser> user = co_await _social->SearchPlayers(name);
    _searching = false;
    if (!user)
    {
        const FailureCallback& fail = user.Failure();
        _searchErrors = LiveOpsErrorCodes::PlayerText(fail, *_localisation, "sso_error_friends_unknown");
        co_return;
    }
    // The found player's relation is taken from the loaded list; one who is not in it gets None
    // and so the "add" button. The pointer is used before the next wait, since a reload could
    // replace the list under it.
    const FriendProfile* known = Loaded(user->PlayerId);
    _found = FriendProfile{.PlayerId = user->PlayerId,
                           .DisplayName = user->DisplayName,
                           .AvatarUrl = user->AvatarUrl,
                           .Online = false,
                           .Status = known ? known->Status : Status::None};
    ShowRows();
}

void ProfileDialogFriends::SendFriendRequest(const QString& id)
{
    const std::string friendId = id.toStdString();
    // insert gives false for an id that is already waiting, so a repeated press sends nothing. The
    // service is tested first, as an id marked without a request would never be freed.
    if (!_social || !_processing.insert(friendId).second)
        return;
    ShowRows();
    Run([this, friendId] { return Ask(friendId); });
}

Task<> ProfileDialogFriends::Ask(std::string friendId)
{
    const Answer<> sent = co_await _social->SendFriendRequest(friendId);
    if (sent)
        co_return ChangeAndAlertStatus(friendId, Status::Requestee);
    LiveOpsDebug::LogError(sent.Failure(), "SendFriendRequest");
    _processing.erase(friendId);
    ShowRows();
}

void ProfileDialogFriends::AcceptFriendRequest(const QString& id)
{
    ChangeFriend(id.toStdString(), &ISocialService::AcceptFriendRequest, Status::Confirmed, "AcceptFriend");
}

void ProfileDialogFriends::DeclineFriendRequest(const QString& id)
{
    ChangeFriend(id.toStdString(), &ISocialService::DeclineFriendRequest, Status::Declinee, "DeclineFriend");
}

void ProfileDialogFriends::RemoveFriend(const QString& id)
{
    ChangeFriend(id.toStdString(), &ISocialService::RemoveFriend, Status::None, "RemoveFriend");
}

void ProfileDialogFriends::ChangeFriend(const std::string& id, ChangeCall change, Status after, std::string_view step)
{
    if (!_social || !_processing.insert(id).second)
        return;
    ShowRows();
    Run([this, id, change, after, step = std::string(step)] { return Change(id, change, after, step); });
}

Task<> ProfileDialogFriends::Change(std::string id, ChangeCall change, Status after, std::string step)
{
    // Calls whichever service method was handed over, so accepting, declining and removing share
    // one path and differ in the status set on success.
    const Answer<FriendChangeResult> changed = co_await ((*_social).*change)(id);
    if (changed)
        co_return ChangeAndAlertStatus(id, after);
    // The relation is gone already: the row says so, and stays busy until the player has read it.
    if (changed.Failure().code == LiveOpsErrorCodes::NotFound)
        _gone.insert(id);
    else
    {
        LiveOpsDebug::LogError(changed.Failure(), step);
        _processing.erase(id);
    }
    ShowRows();
}

void ProfileDialogFriends::CloseFriendChangeErrorOverlay(const QString& id)
{
    const std::string friendId = id.toStdString();
    // Taken out before the rows are rebuilt by the next call, or the row would still carry the
    // error text.
    _gone.erase(friendId);
    ChangeAndAlertStatus(friendId, Status::None);
}

void ProfileDialogFriends::ChangeAndAlertStatus(const std::string& id, Status status)
{
    _processing.erase(id);
    if (FriendProfile* known = Loaded(id))
        known->Status = status;
    else if (_found && _found->PlayerId == id)
    {
        // A player known only from the search joins the loaded friends once his status changes, so
        // he appears in the list without a new download.
        FriendProfile added = *_found;
        added.Status = status;
        _loadedFriends.push_back(added);
    }
    if (_found && _found->PlayerId == id)
        _found->Status = status;
    ShowRows();
}

// The pointer is null for an id not loaded, and holds only until _loadedFriends is next replaced
// or grows.
FriendProfile* ProfileDialogFriends::Loaded(const std::string& id)
{
    const auto found = std::ranges::find(_loadedFriends, id, &FriendProfile::PlayerId);
    return found == _loadedFriends.end() ? nullptr : &*found;
}

void ProfileDialogFriends::ShowRows()
{
    QVariantList rows;
    for (const FriendProfile& player : _loadedFriends)
    {
        if (player.DisplayName.empty() || !player.ShouldShow())
            continue;
        if (!_filter.isEmpty() && !Q(player.DisplayName).contains(_filter, Qt::CaseInsensitive))
            continue;
        rows.push_back(Row(player));
    }
    _rows = rows;
    // The search result ignores the filter and ShouldShow, which apply to the list alone.
    _searchResult = _found ? QVariantList{Row(*_found)} : QVariantList();
}

QVariantMap ProfileDialogFriends::Row(const FriendProfile& player) const
{
    QString status = Q(_localisation->GetText(player.Online ? "sso_friend_online" : "sso_friend_offline"));
    QString buttons = "add";
    switch (player.Status)
    {
    // Both read as a sent request, so the row does not tell the player that he was declined.
    case Status::Requestee:
    case Status::Decliner:
        status = Q(_localisation->GetText("sso_sent_friend_request"));
        buttons = "invite";
        break;
    case Status::Requester:
        status = Q(_localisation->GetText("sso_received_friend_request", {{"{name}", player.DisplayName}}));
        buttons = "acceptDecline";
        break;
    case Status::Confirmed: buttons = "invite"; break;
    default: break;
    }
    if (LiveOpsProfilePictureDownloader* avatars = _avatars)
        avatars->RequestPicture(player.AvatarUrl);
    // Comes after the switch so that the error text replaces the one chosen by status.
    if (_gone.contains(player.PlayerId))
        status = Q(_localisation->GetText("sso_friends_change_error_description"));
    return {{"id", Q(player.PlayerId)},
            {"name", Q(player.DisplayName)},
            {"avatar", Q(player.AvatarUrl)},
            {"status", status},
            {"online", player.Online && player.Status == Status::Confirmed},
            {"pending", player.Status == Status::Requestee || player.Status == Status::Requester ||
                            player.Status == Status::Decliner},
            {"buttons", buttons},
            {"confirmed", player.Status == Status::Confirmed},
            {"busy", _processing.contains(player.PlayerId)},
            {"gone", _gone.contains(player.PlayerId)}};
}
}
