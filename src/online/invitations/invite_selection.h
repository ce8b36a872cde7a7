#pragma once

#include "app/social/friends_service.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace Crovask::Online
{
/// The friends ticked in the invitation panel. The rows' ticks are cleared whenever the list is filled again, and the
/// choice with them, so that nobody is invited whose tick the player no longer sees.
class InviteSelection
{
public:
    void Reset(int maxInvitable)
    {
        _chosen.clear();
        _maxInvitable = maxInvitable;
    }
    void Clear() { _chosen.clear(); }

    /// Ticks the friend, or unticks him when he was ticked.
    void Toggle(const App::FriendEntry& friendEntry);
    bool IsChosen(const App::FriendEntry& friendEntry) const;
    /// Somebody is chosen, and no more than the room has places for.
    bool CanInvite() const;
    const std::vector<App::FriendEntry>& Chosen() const { return _chosen; }

private:
    std::vector<App::FriendEntry> _chosen;
    int _maxInvitable = 0;
};

/// Fetches a friend's picture from the address that his profile gives. The address is somebody else's to write, so
/// only a web address is fetched, and only up to a size that a picture needs.
class FriendPicture final : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaxBytes = 512 * 1024;

    static bool IsFetchable(const QString& address);

    explicit FriendPicture(QNetworkAccessManager& network, QObject* parent = nullptr)
        : QObject(parent), _network(network)
    {}
    ~FriendPicture() override;

    /// Calls back once, on this thread, with the picture or a null image; a later `Load` drops the earlier one.
    void Load(const QString& address, std::function<void(const QImage&)> done);

private:
    void Finish(const QImage& image);

    QNetworkAccessManager& _network;
    QPointer<QNetworkReply> _reply;
    QByteArray _received;
    std::function<void(const QImage&)> _done;
};
}
