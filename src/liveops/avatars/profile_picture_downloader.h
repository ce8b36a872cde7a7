#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "liveops/avatars/image_source.h"
#include "liveops/client/live_ops_sso.h"

#include <QNetworkAccessManager>
#include <QVariantList>

#include <map>
#include <memory>

namespace Crovask::LiveOpsPlatformInterface
{
class IGameOpsService;
class IEconomyService;
}

namespace Crovask::FrontEnd::LiveOps
{
/// The pictures that players may take as theirs: the free items of the catalog "Avatars", fetched once a run from
/// beneath the title's own picture address and kept in memory by their full address.
class LiveOpsProfilePictureDownloader : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(Crovask::FrontEnd::LiveOps::LiveOpsSSO*, signIn)
    /// Each a map of "address" and "picture", a URL that an Image shows.
    CROVASK_PROPERTY(QVariantList, avatars)
    /// The signed-in player's own, or empty.
    CROVASK_PROPERTY(QString, playerPicture)

public:
    static constexpr const char* FREE_TAG = "FREE";
    static constexpr const char* AVATAR_URL_KEY = "AvatarURL";
    static constexpr const char* AVATAR_CATALOG_NAME = "Avatars";

    using Component::Component;

    void HandleDownloadingAvatarImages();
    /// Nothing for an address that was not fetched.
    QString TryGetPictureFromUrl(const std::string& address) const;
    /// Stores the picture as the player's own.
    Q_INVOKABLE void ChooseAvatar(const QString& address);

protected:
    void Start() override;

private:
    void LoadAvatarImage(const QUrl& address);
    void ShowPlayerPicture();

    Engine::Injected<LiveOpsPlatformInterface::IGameOpsService> _gameOps;
    Engine::Injected<LiveOpsPlatformInterface::IEconomyService> _econOps;
    Engine::Injected<LiveOpsPlatformInterface::IPersistentUserService> _userOps;
    std::optional<ImageSource> _source;
    std::unique_ptr<QNetworkAccessManager> _network;
    std::vector<std::unique_ptr<ImageFetch>> _fetches;
    std::map<std::string, QString> _pictures;
    bool _downloadedAvatarImages = false;
    Subscription _login;
};
}
