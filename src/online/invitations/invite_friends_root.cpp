/*
 * Fills the panel's rows from the friends service and sends the room's key to the ticked friends.
 * Show and SetSearchTarget both start RefreshFriendList, which fetches the friends, filters them
 * and starts one picture fetch for each fetchable address. The shown friends and their picture
 * addresses are parallel lists with the same row numbers, and ShowRows joins them with the ticks
 * into the rows on display.
 */
#include "online/invitations/invite_friends_root.h"

#include "engine/text.h"

#include <QBuffer>

namespace Crovask::Online
{
InviteFriendsRoot::~InviteFriendsRoot() = default;

void InviteFriendsRoot::OnEnabled()
{
    if (_friendsService)
        _showError = _friendsService->LogFunctions.Subscribe(this, &InviteFriendsRoot::ShowError);
}

void InviteFriendsRoot::OnDisabled()
{
    _showError.Reset();
}

void InviteFriendsRoot::ShowError(const std::string& text)
{
    if (!_errorDisplay)
        return;
    _errorDisplay->Show(
        text,
        [panel = QPointer(this)] {
            if (panel)
                panel->_shown = false;
        },
        false);
}

void InviteFriendsRoot::Show(const std::string& roomKey, int maxInvitable)
{
    _roomKey = roomKey;
    _selection.Reset(maxInvitable);
    _canInvite = false;
    _shown = true;
    _nameSearchFilter.clear();
    Run([this] { return RefreshFriendList({}); });
}

void InviteFriendsRoot::SetSearchTarget(const QString& filter)
{
    if (filter == _nameSearchFilter)
        return;
    _nameSearchFilter = filter;
    Run([this, filter] { return RefreshFriendList(filter); });
}

// The filter is taken by value because the coroutine goes on after its caller has returned.
Task<> InviteFriendsRoot::RefreshFriendList(QString filter)
{
    // A later refresh takes over from this one.
    const int refresh = ++_refresh;
    _loading = true;
    const bool found = _friendsService ? co_await _friendsService->GetFriends() : false;
    // If refresh 2 is still waiting when refresh 3 starts, 2 finds the counter at 3 and leaves
    // without touching the list or the loading sign, which are now 3's to settle.
    if (refresh != _refresh)
        co_return;
    _loading = false;

    std::vector<App::FriendEntry> friends;
    if (found)
    {
        const QString wanted = filter.toLower();
        for (const App::FriendEntry& entry : _friendsService->Friends)
        {
            if (wanted.isEmpty() || Engine::ToQString(entry.Name).toLower().contains(wanted))
                friends.push_back(entry);
        }
    }
    // A failed fetch or an absent service ends here too, as an empty list.
    _noneFound = friends.empty();
    _shownFriends = std::move(friends);
    _selection.Clear();
    _canInvite = false;
    // Destroying the old fetches also drops their callbacks, so no late picture lands on a row
    // that now belongs to another friend.
    _pictures.clear();
    _pictureUrls.assign(_shownFriends.size(), QString());
    for (std::size_t row = 0; row < _shownFriends.size(); ++row)
    {
        const QString address = Engine::ToQString(_shownFriends[row].Avatar);
        if (!FriendPicture::IsFetchable(address))
            continue;
        auto& picture = *_pictures.emplace_back(std::make_unique<FriendPicture>(_network));
        picture.Load(address, [this, row](const QImage& image) { ShowPicture(row, image); });
    }
    ShowRows();
}

void InviteFriendsRoot::ShowPicture(std::size_t row, const QImage& image)
{
    if (image.isNull() || row >= _pictureUrls.size())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    // The longer side becomes 128 pixels: a picture of 400 by 200 turns into 128 by 64. A smaller
    // one is enlarged.
    image.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&buffer, "PNG");
    _pictureUrls[row] = "data:image/png;base64," + QString::fromLatin1(png.toBase64());
    ShowRows();
}

void InviteFriendsRoot::ShowRows()
{
    QVariantList rows;
    for (std::size_t row = 0; row < _shownFriends.size(); ++row)
    {
        const App::FriendEntry& entry = _shownFriends[row];
        rows.push_back(QVariantMap{{"name", Engine::ToQString(entry.Name)},
                                   {"online", entry.Online},
                                   {"ticked", _selection.IsChosen(entry)},
                                   {"picture", _pictureUrls[row]}});
    }
    _rows = rows;
}

void InviteFriendsRoot::OnFriendCellSelection(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= _shownFriends.size())
        return;
    // Ticks may exceed the room's places. With 2 places a third tick only turns the invite button
    // off, until one is taken away.
    _selection.Toggle(_shownFriends[row]);
    _canInvite = _selection.CanInvite();
    ShowRows();
}

void InviteFriendsRoot::OnInvitePressed()
{
    if (!_selection.CanInvite() || !_friendsService)
        return;
    _friendsService->SendInvites(_selection.Chosen(), _roomKey);
    _selection.Clear();
    _shown = false;
}
}
