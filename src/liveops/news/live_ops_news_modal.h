#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "liveops/avatars/image_source.h"
#include "liveops/client/live_ops_sso.h"

#include <QNetworkAccessManager>
#include <QVariantList>

#include <memory>

namespace Crovask::LiveOps::Backend
{
class IGameOpsService;
class BackendClient;
struct News;
}

namespace Crovask::LiveOps
{
/// The server's articles, newest first, shown once over the menu whenever the newest is newer than the last shown.
/// Their pictures come only from the game's own server.
class LiveOpsNewsModal : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LiveOpsNewsModalBase)
    CROVASK_PROPERTY(Crovask::LiveOps::LiveOpsSSO*, signIn)
    /// The screen that the news opens over, once it is the one in use: not over another menu.
    CROVASK_PROPERTY(Crovask::Engine::Component*, over)
    CROVASK_PROPERTY(bool, shown)
    /// Each a map of "title", "description", "picture" (a URL that an Image shows, or empty) and "loading".
    CROVASK_PROPERTY(QVariantList, articles)

public:
    static constexpr const char* LIVEOPS_NEWS_SHOWN = "liveops_news_shown";
    static constexpr int NewsArticlesToGet = 5;

    using Component::Component;

    Q_INVOKABLE void CloseModal() { _shown = false; }
    void RetrieveAndDisplayNewsIfRequired();
    Task<> ShowNewsIfNewer();

protected:
    void Start() override;

private:
    /// News waits for its screen and for any other prompt on it, the newcomer's welcome among them, to go first; it
    /// steps aside when its screen goes, unread, and comes back with it.
    void Update(double deltaTime) override;

    bool ShouldShowNews(const std::vector<LiveOps::Backend::News>& news) const;
    void SetupNewsModal(const std::vector<LiveOps::Backend::News>& news);
    void SetPicture(int index, const QString& picture);

    Engine::Injected<LiveOps::Backend::IGameOpsService> _gameOps;
    Engine::Injected<LiveOps::Backend::BackendClient> _client;
    Engine::Injected<App::IStorage> _storage;
    std::unique_ptr<QNetworkAccessManager> _network;
    std::vector<std::unique_ptr<ImageFetch>> _fetches;
    bool _asked = false;
    bool _pending = false;
    Subscription _login;
};
}
