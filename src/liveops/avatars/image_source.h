#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace Crovask::LiveOps
{
/// Where the pictures of players and news may come from: over http or https, from the host and port of the title's
/// own picture address and beneath its path. A name from a catalog or an article is taken relative to that address;
/// anything else (another host, another scheme, a name with a user in it, a path that climbs out) is refused.
class ImageSource
{
public:
    static constexpr qint64 MaxBytes = 2 * 1024 * 1024;
    static constexpr int MaxSide = 2048;

    explicit ImageSource(const QUrl& base);

    bool IsUsable() const { return _base.isValid(); }
    const QUrl& Base() const { return _base; }

    /// The full address of a picture, or nothing when it may not be fetched.
    std::optional<QUrl> Resolve(const QString& name) const;

    /// Nothing for bytes that are not a picture, or one larger than `MaxSide` on a side.
    static QImage Decode(const QByteArray& bytes);
    /// As a URL that an Image shows: the picture is decoded once here and never read from outside again.
    static QString AsPictureUrl(const QImage& image);

private:
    QUrl _base;
};

/// One picture, fetched without following redirects and abandoned once it passes `ImageSource::MaxBytes`. Exactly one
/// of the callbacks runs, on the main thread; none runs once the fetch is destroyed.
class ImageFetch final : public QObject
{
public:
    ImageFetch(QNetworkAccessManager& network, const QUrl& address, std::function<void(const QImage&)> onLoaded,
               std::function<void(const QString& error)> onFailed);
    ~ImageFetch() override;

private:
    void Finish();

    QPointer<QNetworkReply> _reply;
    std::function<void(const QImage&)> _onLoaded;
    std::function<void(const QString&)> _onFailed;
    bool _tooLarge = false;
};
}
