#pragma once

#include "app/social/friends_service.h"
#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "online/core/notification_bar.h"
#include "online/invitations/invite_selection.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QVariantList>

#include <memory>
#include <vector>

namespace Crovask::Online
{
/// The panel that invites friends to the room: it lists them with their state and picture, narrows them by name, and
/// sends the room's key to those ticked. Whenever the list is filled again its ticks are cleared, and the choice with
/// them.
class InviteFriendsRoot : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(InviteFriendsBase)
    CROVASK_PROPERTY(bool, shown)
    CROVASK_PROPERTY(bool, loading)
    CROVASK_PROPERTY(bool, noneFound)
    CROVASK_PROPERTY(bool, canInvite)
    /// Each {name, online, ticked, picture}.
    CROVASK_PROPERTY(QVariantList, rows)

public:
    using Component::Component;
    ~InviteFriendsRoot() override;

    void Show(const std::string& roomKey, int maxInvitable);
    /// Where what went wrong with an invitation is shown; the panel closes when the notice ends.
    void SetErrorDisplay(NotificationBar* bar) { _errorDisplay = bar; }
    Q_INVOKABLE void SetSearchTarget(const QString& filter);
    Q_INVOKABLE void OnFriendCellSelection(int row);
    Q_INVOKABLE void OnInvitePressed();
    Q_INVOKABLE void OnBackPressed() { _shown = false; }

    const InviteSelection& Selection() const { return _selection; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ShowError(const std::string& text);
    Task<> RefreshFriendList(QString filter);
    void ShowRows();
    void ShowPicture(std::size_t row, const QImage& image);

    Engine::Injected<App::IFriendsService> _friendsService;
    QPointer<NotificationBar> _errorDisplay;
    Subscription _showError;
    InviteSelection _selection;
    std::vector<App::FriendEntry> _shownFriends;
    std::vector<std::unique_ptr<FriendPicture>> _pictures;
    std::vector<QString> _pictureUrls;
    QNetworkAccessManager _network;
    QString _nameSearchFilter;
    std::string _roomKey;
    int _refresh = 0;
};
}
