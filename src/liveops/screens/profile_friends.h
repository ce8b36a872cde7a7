#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "liveops/avatars/profile_picture_downloader.h"
#include "liveops/backend/live_ops_services.h"
#include "runtime/event.h"
#include "state/localisation.h"

#include <QVariantList>

#include <set>

namespace Crovask::LiveOps
{
/// The player's friends and the requests between him and others: listed, filtered by name, found on the server by
/// name, and asked, accepted, declined or removed. A row allows one request of its own at a time.
class ProfileDialogFriends : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ProfileFriendsBase)
    /// Else the search for a player by name.
    CROVASK_PROPERTY(bool, showingList, true)
    /// Each a map of "id", "name", "status" (the text), "online", "avatar", "buttons" ("add", "invite" or
    /// "acceptDecline"), "pending" and "gone" (the server no longer had the relation that a press acted on).
    CROVASK_PROPERTY(QVariantList, rows)
    /// The one player found, as a row, or empty.
    CROVASK_PROPERTY(QVariantList, searchResult)
    CROVASK_PROPERTY(QString, searchErrors)
    CROVASK_PROPERTY(bool, failedToLoad)
    CROVASK_PROPERTY(bool, searching)
    /// Where each row's "avatar", the player's picture address, is fetched and kept.
    CROVASK_PROPERTY(Crovask::LiveOps::LiveOpsProfilePictureDownloader*, avatars)

public:
    using Status = LiveOps::Backend::FriendProfile::FriendStatus;

    using Component::Component;

    /// Asks the server for the list again, as the section's reload button does.
    static inline Event<> FriendReload;

    Q_INVOKABLE void RetryFriendDownload();
    Q_INVOKABLE void SwitchContainers();
    /// A filter of the list, or a search of the server, by the mode.
    Q_INVOKABLE void Search(const QString& input);
    Q_INVOKABLE void SearchInputChanged(const QString& input);

    Q_INVOKABLE void SendFriendRequest(const QString& id);
    Q_INVOKABLE void AcceptFriendRequest(const QString& id);
    Q_INVOKABLE void DeclineFriendRequest(const QString& id);
    Q_INVOKABLE void RemoveFriend(const QString& id);
    Q_INVOKABLE void CloseFriendChangeErrorOverlay(const QString& id);

    void FriendsLoaded(std::vector<LiveOps::Backend::FriendProfile> friends);
    void FriendsFailedToLoad(const LiveOps::Backend::FailureCallback& fail);

protected:
    void OnEnabled() override;

private:
    using ChangeCall = Task<LiveOps::Backend::Answer<LiveOps::Backend::FriendChangeResult>> (
        LiveOps::Backend::ISocialService::*)(const std::string&);

    void GetFriends();
    Task<> Download();
    Task<> Find(std::string name);
    Task<> Ask(std::string friendId);
    void ChangeFriend(const std::string& id, ChangeCall change, Status after, std::string_view step);
    Task<> Change(std::string id, ChangeCall change, Status after, std::string step);
    void ChangeAndAlertStatus(const std::string& id, Status status);
    void ActivateContainer(bool showFriends);
    void ShowRows();
    QVariantMap Row(const LiveOps::Backend::FriendProfile& player) const;
    LiveOps::Backend::FriendProfile* Loaded(const std::string& id);

    Engine::Injected<LiveOps::Backend::ISocialService> _social;
    Engine::Injected<ILocalisationService> _localisation;
    std::vector<LiveOps::Backend::FriendProfile> _loadedFriends;
    std::optional<LiveOps::Backend::FriendProfile> _found;
    QString _filter;
    std::set<std::string> _processing;
    std::set<std::string> _gone;
    Subscription _reload;
};
}
