/*
 * Holds the choice of friends to invite and downloads their pictures within fixed limits. A
 * download ends in Finish, which hands over the image, or a null one after a failure. The reply's
 * signals drive it, and a reply that is no longer the current one is ignored when it finishes.
 */
#include "online/invitations/invite_selection.h"

#include "runtime/log.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace Crovask::Online
{
void InviteSelection::Toggle(const App::FriendEntry& friendEntry)
{
    const auto chosen = std::ranges::find(_chosen, friendEntry);
    if (chosen != _chosen.end())
        _chosen.erase(chosen);
    else
        _chosen.push_back(friendEntry);
}

bool InviteSelection::IsChosen(const App::FriendEntry& friendEntry) const
{
    return std::ranges::find(_chosen, friendEntry) != _chosen.end();
}

bool InviteSelection::CanInvite() const
{
    // Until Reset has given a positive number of places, this stays false whatever is ticked.
    return !_chosen.empty() && static_cast<int>(_chosen.size()) <= _maxInvitable;
}

bool FriendPicture::IsFetchable(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty() &&
           address.size() <= 2048;
}

FriendPicture::~FriendPicture()
{
    // Aborting emits the finished signal at once, so the callback is removed first and nobody is
    // called from a dying object.
    _done = nullptr;
    if (_reply)
        _reply->abort();
}

void FriendPicture::Load(const QString& address, std::function<void(const QImage&)> done)
{
    if (_reply)
    {
        _done = nullptr;
        _reply->abort();
    }
    _done = std::move(done);
    _received.clear();
    if (!IsFetchable(address))
    {
        Log::Info("A friend's picture is not fetched from an address that is no web address");
        Finish({});
        return;
    }

    QNetworkRequest request{QUrl(address)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    // Fifteen seconds without any progress, not a limit on the whole download.
    request.setTransferTimeout(15000);
    QNetworkReply* reply = _network.get(request);
    _reply = reply;
    const auto tooLarge = [this, reply] {
        Log::Info("A friend's picture is larger than a picture needs, and is not shown");
        // Forgetting the reply before aborting it makes the finished handler only delete it, so
        // that Finish is not run a second time.
        _reply = nullptr;
        Finish({});
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, tooLarge] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // Refuses a declared size before the body arrives. The header may be absent, so the bytes
        // are counted as they come as well.
        if (length.isValid() && length.toLongLong() > MaxBytes)
            tooLarge();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, tooLarge] {
        // Reads at most one byte beyond the limit, which is enough to tell a picture of exactly
        // 524288 bytes, which is accepted, from a larger one.
        _received += reply->read(MaxBytes + 1 - _received.size());
        if (_received.size() > MaxBytes)
            tooLarge();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply != _reply)
            return;
        _received += reply->read(MaxBytes + 1 - _received.size());
        const bool whole = reply->error() == QNetworkReply::NoError && _received.size() <= MaxBytes;
        // Data that cannot be decoded also gives a null image, so the caller sees it as any other
        // failure.
        Finish(whole ? QImage::fromData(_received) : QImage());
    });
}

void FriendPicture::Finish(const QImage& image)
{
    _received.clear();
    // The callback is moved out before it runs, so it runs once and may itself start another Load
    // without losing the new callback.
    if (auto done = std::exchange(_done, nullptr))
        done(image);
}
}
