/*
 * Learns the title's picture address after a sign-in and fetches pictures from beneath it, which
 * it publishes as URLs for the interface. DownloadAvatars sets `_source` from the title's config,
 * then starts the requests queued in `_wanted` and the free items of the catalog. Both go through
 * LoadAvatarImage, whose callback fills `_byAddress` and the properties and looks again for the
 * player's own picture. Until `_source` is usable, RequestPicture only queues.
 */
#include "liveops/avatars/profile_picture_downloader.h"

#include "app/analytics/live_ops_events.h"
#include "liveops/backend/live_ops_services.h"
#include "liveops/client/live_ops_debug.h"
#include "protocol/backend/backend_calls.h"

#include <QVariantMap>

#include <algorithm>
#include <utility>

namespace Crovask::LiveOps
{
using namespace LiveOps::Backend;

void LiveOpsProfilePictureDownloader::Start()
{
    if (LiveOpsSSO* signIn = _signIn)
    {
        _login = signIn->OnLogin.Subscribe([this](const LoggedInUser& user) {
            _playerAddress = QString::fromStdString(user.FullAvatarUrl);
            HandleDownloadingAvatarImages();
            ShowPlayerPicture();
        });
        // Covers a player who signed in before this component started. His picture appears later,
        // when the callback in LoadAvatarImage finds his address fetched.
        if (signIn->IsLoggedIn())
        {
            _playerAddress = QString::fromStdString(signIn->User().FullAvatarUrl);
            HandleDownloadingAvatarImages();
        }
    }
}

void LiveOpsProfilePictureDownloader::HandleDownloadingAvatarImages()
{
    // The flag is set once the picture address proves usable, so a sign-in after a failed config
    // call tries again.
    if (_downloadedAvatarImages || !_gameOps || !_econOps)
        return;
    Run([this] { return DownloadAvatars(); });
}

Task<> LiveOpsProfilePictureDownloader::DownloadAvatars()
{
    const Answer<std::map<std::string, std::string>> config = co_await _gameOps->GetTitleConfig({AVATAR_URL_KEY});
    if (!config)
    {
        LiveOpsDebug::LogError(config.Failure(), "GetTitleConfig");
        co_return;
    }
    // Two sign-ins close together can both pass the check in HandleDownloadingAvatarImages,
    // because the flag is still false during the wait. The later one stops here instead of
    // replacing `_source` and asking for the catalog again.
    if (_downloadedAvatarImages)
        co_return;
    const auto found = config->find(AVATAR_URL_KEY);
    if (found == config->end())
    {
        LiveOpsDebug::LogError("AVATAR_URL key not setup in Title Config, profile pictures will not work");
        co_return;
    }
    _source.emplace(QUrl(QString::fromStdString(found->second)));
    if (!_source->IsUsable())
    {
        LiveOpsDebug::LogError("The title's picture address is not one to fetch pictures from");
        co_return;
    }
    _downloadedAvatarImages = true;
    // The queue is moved out first, so the loop walks a list that nothing else can change.
    for (const std::string& wanted : std::exchange(_wanted, {}))
        FetchRequested(wanted);

    const Answer<std::vector<CatalogItem>> items = co_await _econOps->GetCatalogItems(AVATAR_CATALOG_NAME);
    if (!items)
    {
        LiveOpsDebug::LogError(items.Failure(), Protocol::Backend::Api::GetCatalogItems::Name);
        co_return;
    }
    for (const CatalogItem& item : *items)
    {
        if (std::ranges::find(item.Tags, FREE_TAG) == item.Tags.end())
            continue;
        if (const auto address = _source->Resolve(QString::fromStdString(item.ItemImageUrl)))
            LoadAvatarImage(*address, true);
        else
            LiveOpsDebug::LogError("AVATARS: Refused the picture address of " + item.ItemId);
    }
}

void LiveOpsProfilePictureDownloader::RequestPicture(const std::string& address)
{
    if (address.empty() || _requested.contains(address))
        return;
    // Both checks are needed: DownloadAvatars leaves an unusable source in place when the title's
    // address is bad.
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
    // Noted before the address is judged, so a refused one is logged once and not tried again.
    _requested.insert(address);
    // The resolved address must equal the text asked for, because the picture is stored under the
    // resolved form and looked up by the caller's. A bare "cat.png" may resolve, but to a longer
    // text, and is refused here.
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
    // The callbacks capture `this`, which holds because a destroyed fetch runs none of them.
    // `_fetches` is declared after `_network` and so is destroyed before it.
    _fetches.push_back(std::make_unique<ImageFetch>(
        *_network, address,
        [this, key, choosable](const QImage& image) {
            if (_byAddress.contains(key))
                return;
            const QString picture = ImageSource::AsPictureUrl(image);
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
    // Only a picture already fetched can be chosen, so the lookup below finds an entry and never
    // adds an empty one.
    if (!_accounts || !_byAddress.contains(chosen))
        return;
    _playerAddress = address;
    _playerPicture = _byAddress[chosen];
    Run([this, chosen] { return SaveAvatar(chosen); });
}

// Taken by value: the text must outlive the wait for the server.
Task<> LiveOpsProfilePictureDownloader::SaveAvatar(std::string chosen)
{
    const Answer<> saved = co_await _accounts->SetProfilePicture(chosen);
    if (!saved)
    {
        LiveOpsDebug::LogError(saved.Failure(), "SetProfilePicture");
        co_return;
    }
    LiveOpsDebug::Log("Updated player avatar to " + chosen);
    // Raises the file name alone: in "pictures/cat.png" the last slash is at 8, so the text from 9
    // is "cat.png". Without a slash, npos + 1 wraps to 0 and the whole text is raised.
    App::LiveOpsEvents::AvatarChanged.Raise(chosen.substr(chosen.rfind('/') + 1));
}
}
