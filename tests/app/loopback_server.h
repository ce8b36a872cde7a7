#pragma once

#include "runtime/scheduler.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <deque>

namespace Crovask::Tests
{
/// An HTTP server on this machine that keeps what is posted to it.
class LoopbackServer
{
public:
    struct Request
    {
        QByteArray Head;
        QByteArray Body;
    };

    LoopbackServer()
    {
        qputenv("no_proxy", "127.0.0.1");
        _server.listen(QHostAddress::LocalHost);
        QObject::connect(&_server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = _server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Receive(*socket); });
        });
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_server.serverPort()) + "/"; }

    /// Runs frames and the network until the condition holds; false when it never does.
    static bool RunUntil(const std::function<bool()>& condition)
    {
        return Scheduler::Current().RunUntil(
            [&] {
                QThread::msleep(1);
                QCoreApplication::processEvents();
                return condition();
            },
            30'000);
    }

    /// The statuses of the next answers; 200 once they are used up.
    std::deque<int> Statuses;
    std::vector<Request> Requests;

private:
    void Receive(QTcpSocket& socket)
    {
        const QByteArray received = socket.peek(socket.bytesAvailable());
        const qsizetype headLength = received.indexOf("\r\n\r\n") + 4;
        const int bodyLength = QRegularExpression("Content-Length: (\\d+)").match(received).captured(1).toInt();
        if (headLength < 4 || received.size() < headLength + bodyLength)
            return;

        Requests.push_back({socket.read(headLength), socket.read(bodyLength)});
        Statuses.push_back(200);
        socket.write("HTTP/1.1 " + QByteArray::number(Statuses.front()) + " Status\r\nContent-Length: 0\r\n\r\n");
        Statuses.pop_front();
    }

    QTcpServer _server;
};
}
