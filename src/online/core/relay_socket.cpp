#include "online/core/relay_socket.h"

#include <QString>
#include <QUrl>
#include <QWebSocket>

namespace Crovask::Online
{
namespace
{
class QtRelaySocket final : public RelaySocket
{
public:
    explicit QtRelaySocket(RelaySocketEvents events) : _events(std::move(events))
    {
        QObject::connect(&_socket, &QWebSocket::connected, &_hearing, [this] { _events.Opened(); });
        QObject::connect(&_socket, &QWebSocket::textMessageReceived, &_hearing,
                         [this](const QString& text) { _events.Received(text.toStdString()); });
        QObject::connect(&_socket, &QWebSocket::disconnected, &_hearing,
                         [this] { _events.Closed(static_cast<int>(_socket.closeCode())); });
    }

    ~QtRelaySocket() override
    {
        // Its owner is done with it: nothing it says now reaches anyone, and nothing is said to the relay either.
        QObject::disconnect(&_socket, nullptr, &_hearing, nullptr);
        _socket.abort();
    }

    void Open(const std::string& address) override { _socket.open(QUrl(QString::fromStdString(address))); }
    void Send(const std::string& text) override { _socket.sendTextMessage(QString::fromStdString(text)); }
    void Close() override { _socket.close(); }
    void Abort() override { _socket.abort(); }

private:
    RelaySocketEvents _events;
    QWebSocket _socket;
    /// The receiver of the socket's signals, so that they can be let go of without the socket's own.
    QObject _hearing;
};
}

std::unique_ptr<RelaySocket> MakeQtRelaySocket(RelaySocketEvents events)
{
    return std::make_unique<QtRelaySocket>(std::move(events));
}
}
