#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "liveops/avatars/image_source.h"
#include "liveops/client/live_ops_sso.h"
#include "protocol/backend/title_messages.h"

#include <QNetworkAccessManager>
#include <QVariantList>
#include <QVariantMap>

#include <map>
#include <memory>
#include <set>

namespace Crovask::LiveOps::Backend
{
class IGameOpsService;
class IEconomyService;
}

namespace Crovask::LiveOps
{
/// The pictures that players may take as theirs: the free items of the catalog "Avatars", fetched once a run from
/// beneath the title's own picture address and kept in memory by their full address.
class LiveOpsProfilePictureDownloader : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(Crovask::LiveOps::LiveOpsSSO*, signIn)
    /// Each a map of "address" and "picture", a URL that an Image shows.
    CROVASK_PROPERTY(QVariantList, avatars)
    /// The signed-in player's own, or empty.
    CROVASK_PROPERTY(QString, playerPicture)
    /// The full address of the signed-in player's picture: the one stored with his account, or the one he chose since.
    CROVASK_PROPERTY(QString, playerAddress)
    /// Every picture fetched, free or asked for, by its full address: URLs that an Image shows.
    CROVASK_PROPERTY(QVariantMap, pictures)

public:
    static constexpr const char* FREE_TAG = Protocol::Backend::Catalogs::FreeTag.data();
    static constexpr const char* AVATAR_URL_KEY = Protocol::Backend::TitleKeys::AvatarUrl.data();
    static constexpr const char* AVATAR_CATALOG_NAME = Protocol::Backend::Catalogs::Avatars.data();

    using Component::Component;

    void HandleDownloadingAvatarImages();
    /// Nothing for an address that was not fetched.
    QString TryGetPictureFromUrl(const std::string& address) const;
    /// Fetches another player's picture, once, when it lies beneath the title's picture address; it then appears in
    /// `pictures`. An address asked for before that address is known is fetched once it is.
    void RequestPicture(const std::string& address);
    /// Stores the picture as the player's own.
    Q_INVOKABLE void ChooseAvatar(const QString& address);

protected:
    void Start() override;

private:
    /// `choosable`: one of the free pictures, which the player may take as his.
    void LoadAvatarImage(const QUrl& address, bool choosable);
    void FetchRequested(const std::string& address);
    void ShowPlayerPicture();
    Task<> DownloadAvatars();
    Task<> SaveAvatar(std::string chosen);

    Engine::Injected<LiveOps::Backend::IGameOpsService> _gameOps;
    Engine::Injected<LiveOps::Backend::IEconomyService> _econOps;
    Engine::Injected<LiveOps::Backend::IAccountService> _accounts;
    std::optional<ImageSource> _source;
    std::unique_ptr<QNetworkAccessManager> _network;
    std::vector<std::unique_ptr<ImageFetch>> _fetches;
    std::map<std::string, QString> _byAddress;
    /// Every address fetched or refused, so that none is fetched twice.
    std::set<std::string> _requested;
    /// Asked for before the title's picture address was known.
    std::vector<std::string> _wanted;
    bool _downloadedAvatarImages = false;
    Subscription _login;
};
}
