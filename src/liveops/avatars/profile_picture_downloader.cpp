#include "liveops/avatars/profile_picture_downloader.h"

#include "app/analytics/live_ops_events.h"
#include "liveops/backend/live_ops_services.h"
#include "liveops/client/live_ops_debug.h"

#include <QBuffer>
#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <utility>

namespace Crovask::FrontEnd::LiveOps
{
using namespace LiveOpsPlatformInterface;

namespace
{
/// As a URL that an Image shows: the picture is decoded once here and never read from outside again.
QString AsPictureUrl(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(bytes.toBase64());
}
}

void LiveOpsProfilePictureDownloader::Start()
{
    if (LiveOpsSSO* signIn = _signIn)
    {
        _login = signIn->OnLogin.Subscribe([this](const LoggedInUser& user) {
            _playerAddress = QString::fromStdString(user.FullAvatarUrl);
            HandleDownloadingAvatarImages();
            ShowPlayerPicture();
        });
        if (signIn->IsLoggedIn())
        {
            _playerAddress = QString::fromStdString(signIn->User().FullAvatarUrl);
            HandleDownloadingAvatarImages();
        }
    }
}

void LiveOpsProfilePictureDownloader::HandleDownloadingAvatarImages()
{
    if (_downloadedAvatarImages || !_gameOps || !_econOps)
        return;
    _gameOps->GetTitleConfig(
        {AVATAR_URL_KEY},
        [self = QPointer(this)](const std::map<std::string, std::string>& config) {
            if (!self || self->_downloadedAvatarImages)
                return;
            const auto found = config.find(AVATAR_URL_KEY);
            if (found == config.end())
                return LiveOpsDebug::LogError(
                    "AVATAR_URL key not setup in Title Config, profile pictures will not work");
            self->_source.emplace(QUrl(QString::fromStdString(found->second)));
            if (!self->_source->IsUsable())
                return LiveOpsDebug::LogError("The title's picture address is not one to fetch pictures from");
            self->_downloadedAvatarImages = true;
            for (const std::string& wanted : std::exchange(self->_wanted, {}))
                self->FetchRequested(wanted);
            self->_econOps->GetCatalogItems(
                AVATAR_CATALOG_NAME,
                [self](const std::vector<CatalogItem>& items) {
                    if (!self)
                        return;
                    for (const CatalogItem& item : items)
                    {
                        if (std::ranges::find(item.Tags, FREE_TAG) == item.Tags.end())
                            continue;
                        if (const auto address = self->_source->Resolve(QString::fromStdString(item.ItemImageUrl)))
                            self->LoadAvatarImage(*address, true);
                        else
                            LiveOpsDebug::LogError("AVATARS: Refused the picture address of " + item.ItemId);
                    }
                },
                [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "GetCatalogItems"); });
        },
        [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "GetTitleConfig"); });
}

void LiveOpsProfilePictureDownloader::RequestPicture(const std::string& address)
{
    if (address.empty() || _requested.contains(address))
        return;
    if (!_source || !_source->IsUsable())
    {
        if (std::ranges::find(_wanted, address) == _wanted.end())
            _wanted.push_back(address);
        return;
    }
    FetchRequested(address);
}

void LiveOpsProfilePictureDownloader::FetchRequested(const std::string& address)
{
    if (_requested.contains(address))
        return;
    _requested.insert(address);
    if (const auto resolved = _source->Resolve(QString::fromStdString(address));
        resolved && resolved->toString().toStdString() == address)
        LoadAvatarImage(*resolved, false);
    else
        LiveOpsDebug::LogError("AVATARS: Refused a player's picture address, which is not beneath the title's");
}

void LiveOpsProfilePictureDownloader::LoadAvatarImage(const QUrl& address, bool choosable)
{
    if (!_network)
        _network = std::make_unique<QNetworkAccessManager>();
    const std::string key = address.toString().toStdString();
    _requested.insert(key);
    _fetches.push_back(std::make_unique<ImageFetch>(
        *_network, address,
        [this, key, choosable](const QImage& image) {
            if (_byAddress.contains(key))
                return;
            const QString picture = AsPictureUrl(image);
            _byAddress[key] = picture;
            QVariantMap pictures = this->pictures();
            pictures.insert(QString::fromStdString(key), picture);
            _pictures = pictures;
            if (choosable)
            {
                QVariantList avatars = this->avatars();
                avatars.push_back(QVariantMap{{"address", QString::fromStdString(key)}, {"picture", picture}});
                _avatars = avatars;
            }
            ShowPlayerPicture();
        },
        [key](const QString& error) {
            LiveOpsDebug::LogError("AVATARS: Failed to load image url " + key);
            LiveOpsDebug::LogError(error.toStdString());
        }));
}

QString LiveOpsProfilePictureDownloader::TryGetPictureFromUrl(const std::string& address) const
{
    const auto found = _byAddress.find(address);
    return found == _byAddress.end() ? QString() : found->second;
}

void LiveOpsProfilePictureDownloader::ShowPlayerPicture()
{
    // Not the sign-in's record, which still names the picture he had when he signed in.
    LiveOpsSSO* signIn = _signIn;
    _playerPicture = signIn ? TryGetPictureFromUrl(playerAddress().toStdString()) : QString();
}

void LiveOpsProfilePictureDownloader::ChooseAvatar(const QString& address)
{
    const std::string chosen = address.toStdString();
    if (!_accounts || !_byAddress.contains(chosen))
        return;
    _playerAddress = address;
    _playerPicture = _byAddress[chosen];
    _accounts->SetProfilePicture(
        chosen,
        [chosen] {
            LiveOpsDebug::Log("Updated player avatar to " + chosen);
            App::LiveOpsEvents::AvatarChanged.Raise(chosen.substr(chosen.rfind('/') + 1));
        },
        [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "SetProfilePicture"); });
}
}
