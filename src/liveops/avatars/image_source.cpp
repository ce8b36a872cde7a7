/*
 * Fetches pictures from beneath one base address. Resolve turns a name into a full address or
 * refuses it, ImageFetch downloads an address within limits of size and time, and Decode turns the
 * bytes into an image. A fetch that finishes calls exactly one of its two callbacks; one that is
 * destroyed earlier calls neither.
 */
#include "liveops/avatars/image_source.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace Crovask::LiveOps
{
namespace
{
bool IsWeb(const QUrl& url)
{
    return url.scheme() == "http" || url.scheme() == "https";
}
}

ImageSource::ImageSource(const QUrl& base)
{
    const QUrl adjusted = base.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveQuery | QUrl::RemoveFragment);
    // Any other base leaves the member empty. Query and fragment were removed above because names
    // are appended to the text of the base.
    if (adjusted.isValid() && IsWeb(adjusted) && !adjusted.host().isEmpty() && adjusted.userInfo().isEmpty())
        _base = adjusted;
}

std::optional<QUrl> ImageSource::Resolve(const QString& name) const
{
    // Two dots are refused anywhere in the name, so "a..b.png" fails as well as a step up to a
    // parent folder.
    if (!IsUsable() || name.isEmpty() || name.size() > 2048 || name.contains(".."))
        return std::nullopt;
    // A name is appended to the base as it stands, so "pictures/" and "a.png" make "pictures/a.png"; a whole address
    // is taken as it is, and must then lie beneath the base like any other.
    const QUrl given(name, QUrl::StrictMode);
    const QUrl full(given.isValid() && !given.isRelative() ? name : _base.toString() + name, QUrl::StrictMode);
    // A port that is written out does not match one that is left out: 443 is compared with -1 and
    // the address is refused.
    const bool sameOrigin = full.scheme() == _base.scheme() &&
                            full.host().compare(_base.host(), Qt::CaseInsensitive) == 0 &&
                            full.port(-1) == _base.port(-1);
    // The path is split and tested once more because it is the decoded form, in which dots that
    // were percent-encoded in the name appear as dots.
    if (!full.isValid() || !IsWeb(full) || !sameOrigin || !full.userInfo().isEmpty() ||
        !full.path().startsWith(_base.path()) || full.path().split('/').contains(".."))
        return std::nullopt;
    return full;
}

// The picture is encoded anew as PNG and carried within the address itself, so showing it needs no
// further request.
QString ImageSource::AsPictureUrl(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(bytes.toBase64());
}

QImage ImageSource::Decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The size is asked for before the pixels are decoded, so a picture that is too large is
    // turned down without memory being set aside for it. One whose format cannot tell its size is
    // turned down too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxSide || size.height() > MaxSide)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

ImageFetch::ImageFetch(QNetworkAccessManager& network, const QUrl& address, std::function<void(const QImage&)> onLoaded,
                       std::function<void(const QString&)> onFailed)
    : _onLoaded(std::move(onLoaded)), _onFailed(std::move(onFailed))
{
    QNetworkRequest request(address);
    // Redirects are not followed. They arrive in Finish with a status other than 200 and count as
    // failures, so the picture comes from the address given or not at all.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(30000);
    _reply = network.get(request);
    connect(_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // The total is -1 when the server does not announce a length, so the bytes received have
        // to be checked as well.
        if (received > ImageSource::MaxBytes || total > ImageSource::MaxBytes)
        {
            // Set before the abort, which emits `finished` at once and so runs Finish inside this
            // call. Finish also clears the reply, so nothing may use it after the abort.
            _tooLarge = true;
            _reply->abort();
        }
    });
    connect(_reply, &QNetworkReply::finished, this, &ImageFetch::Finish);
}

ImageFetch::~ImageFetch()
{
    if (_reply)
    {
        // Disconnected first, or the abort would run Finish and call back from an object that is
        // being destroyed.
        _reply->disconnect(this);
        _reply->abort();
        _reply->deleteLater();
    }
}

void ImageFetch::Finish()
{
    QNetworkReply* reply = _reply;
    // Cleared so that the destructor leaves a finished reply alone.
    _reply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested before the general error, since the abort also sets one and its text would hide the
    // real reason.
    if (_tooLarge)
        return _onFailed(QString("larger than %1 bytes").arg(ImageSource::MaxBytes));
    // Without an HTTP answer the status is 0, so the network error, if there is one, is preferred
    // as the message.
    if (reply->error() != QNetworkReply::NoError || status != 200)
        return _onFailed(reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                                  : QString("status %1").arg(status));
    const QImage image = ImageSource::Decode(reply->readAll());
    if (image.isNull())
        return _onFailed("not a picture that can be shown");
    _onLoaded(image);
}
}
