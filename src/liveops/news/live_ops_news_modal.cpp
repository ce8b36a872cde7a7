/*
 * Fetches the articles once after a sign-in, and opens them when the newest is later than the
 * stored marker. ShowNewsIfNewer prepares the list and sets _pending; Update later turns that into
 * the shown property, when the screen is in use and no other modal is on top. Pictures arrive on
 * their own, each written into its article by index.
 */
#include "liveops/news/live_ops_news_modal.h"

#include "app/storage/storage.h"
#include "engine/selection/selection.h"
#include "liveops/backend/backend_client.h"
#include "liveops/backend/live_ops_services.h"
#include "liveops/client/live_ops_debug.h"

#include <QDateTime>
#include <QVariantMap>

namespace Crovask::LiveOps
{
using namespace LiveOps::Backend;

namespace
{
constexpr const char* MarkerFormat = "yyyy-MM-dd HH:mm:ss.zzz";

// Cuts the date to whole milliseconds, the precision of MarkerFormat, so that a date written out
// and read back compares equal to itself.
QDateTime ToQt(const DateTime& date)
{
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(milliseconds.count(), Qt::UTC);
}
}

void LiveOpsNewsModal::Start()
{
    if (LiveOpsSSO* signIn = _signIn)
    {
        _login = signIn->OnLogin.Subscribe([this](const LoggedInUser&) { RetrieveAndDisplayNewsIfRequired(); });
        // The sign-in may have finished before this component started, and its OnLogin would then
        // have been missed.
        if (signIn->IsLoggedIn())
            RetrieveAndDisplayNewsIfRequired();
    }
}

void LiveOpsNewsModal::RetrieveAndDisplayNewsIfRequired()
{
    // Once a run: the articles are the title's, whoever is signed in.
    if (_asked || !_gameOps || !_storage)
        return;
    // Set before the request begins, so a second OnLogin during the wait does not start another.
    _asked = true;
    Run([this] { return ShowNewsIfNewer(); });
}

Task<> LiveOpsNewsModal::ShowNewsIfNewer()
{
    const Answer<std::vector<News>> news = co_await _gameOps->GetNews(NewsArticlesToGet);
    if (!news)
    {
        LiveOpsDebug::LogError(news.Failure(), "GetNews");
        co_return;
    }
    if (news->empty() || !ShouldShowNews(*news))
        co_return;
    SetupNewsModal(*news);
    _storage->SaveString(ToQt(news->front().date).toString(MarkerFormat).toStdString(), LIVEOPS_NEWS_SHOWN);
    _pending = true;
}

void LiveOpsNewsModal::Update(double)
{
    Engine::Component* screen = _over;
    // With no screen set in _over, the news counts as free to open.
    const bool inUse = !screen || (screen->IsEnabled() && screen->isEnabled() && screen->isVisible());
    if (_shown && !inUse)
    {
        // Its screen went on without it (an invitation leads away by itself): the news does not follow the player
        // into a room he is setting up, and waits until he is back.
        _shown = false;
        _pending = true;
    }
    else if (_pending && inUse && !Engine::Selection::Current().TopModal())
    {
        _pending = false;
        _shown = true;
    }
}

bool LiveOpsNewsModal::ShouldShowNews(const std::vector<News>& news) const
{
    const std::string marker = _storage->LoadString(LIVEOPS_NEWS_SHOWN).value_or("");
    if (marker.empty())
        return true;
    QDateTime shown = QDateTime::fromString(QString::fromStdString(marker), MarkerFormat);
    // fromString reads the digits as local time. Setting the spec keeps the digits and makes them
    // UTC, as they were written: in a zone two hours ahead, "10:00:00.000" would otherwise stand
    // for 08:00 UTC, and the same article would look newer than its own marker.
    shown.setTimeSpec(Qt::UTC);
    return shown.isValid() && shown < ToQt(news.front().date);
}

void LiveOpsNewsModal::SetupNewsModal(const std::vector<News>& news)
{
    QVariantList articles;
    for (const News& article : news)
        articles.push_back(QVariantMap{{"title", QString::fromStdString(article.title)},
                                       {"description", QString::fromStdString(article.description)},
                                       {"picture", QString()},
                                       {"loading", true}});
    // Stored before the loop, because a refused address calls SetPicture at once, and that ignores
    // an index outside the list.
    _articles = articles;
    // Pictures only from the game's own server, which keeps them beneath "/files/".
    const ImageSource source(_client ? QUrl(QString::fromStdString(_client->Endpoint())).resolved(QUrl("/files/"))
                                     : QUrl());
    if (!_network)
        _network = std::make_unique<QNetworkAccessManager>();
    for (int index = 0; index < static_cast<int>(news.size()); ++index)
    {
        const std::string image = news[static_cast<std::size_t>(index)].image;
        const auto address = source.Resolve(QString::fromStdString(image));
        if (!address)
        {
            LiveOpsDebug::LogError("NEWS: Refused the image url " + image);
            SetPicture(index, {});
            continue;
        }
        // Kept in _fetches so that the fetch outlives this loop. Its callbacks find the article by
        // index, so the list must keep its order while they are awaited.
        _fetches.push_back(std::make_unique<ImageFetch>(
            *_network, *address,
            [this, index](const QImage& picture) { SetPicture(index, ImageSource::AsPictureUrl(picture)); },
            [this, index, image](const QString& error) {
                LiveOpsDebug::LogError("NEWS: Failed to load image url " + image);
                LiveOpsDebug::LogError(error.toStdString());
                SetPicture(index, {});
            }));
    }
}

void LiveOpsNewsModal::SetPicture(int index, const QString& picture)
{
    // The list and its maps are values, so the entry is copied, changed and put back, and the
    // whole list is then assigned to the property.
    QVariantList articles = this->articles();
    if (index >= articles.size())
        return;
    QVariantMap article = articles[index].toMap();
    article["picture"] = picture;
    article["loading"] = false;
    articles[index] = article;
    _articles = articles;
}
}
