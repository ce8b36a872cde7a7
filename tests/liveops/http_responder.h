#pragma once

#include "runtime/scheduler.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Crovask::Tests
{
/// A stand-in for the game's server on 127.0.0.1: it answers each POST to /api/<call> as the test says, or not at
/// all, and keeps what it was sent.
class HttpResponder
{
public:
    struct Request
    {
        std::string Call;
        std::string Head;
        std::string Body;
    };

    struct Reply
    {
        int Status = 200;
        std::string Body = "{}";
        /// Never answers: a server that is there but too slow.
        bool Silent = false;
    };

    using Answer = std::function<Reply(const Request&)>;

    explicit HttpResponder(Answer answer = {}) : _answer(std::move(answer))
    {
        qputenv("no_proxy", "127.0.0.1");
        _server.listen(QHostAddress::LocalHost);
        QObject::connect(&_server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = _server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Receive(*socket); });
        });
    }

    /// As the player's setting would name it.
    std::string Address() const { return "ws://127.0.0.1:" + std::to_string(_server.serverPort()); }

    /// The requests to that call.
    std::vector<Request> To(const std::string& call) const
    {
        std::vector<Request> found;
        for (const Request& request : Requests)
            if (request.Call == call)
                found.push_back(request);
        return found;
    }

    std::vector<Request> Requests;
    Answer _answer;

private:
    void Receive(QTcpSocket& socket)
    {
        const QByteArray received = socket.peek(socket.bytesAvailable());
        const qsizetype headLength = received.indexOf("\r\n\r\n") + 4;
        const int bodyLength = QRegularExpression("(?i)Content-Length: (\\d+)").match(received).captured(1).toInt();
        if (headLength < 4 || received.size() < headLength + bodyLength)
            return;

        Request request{.Head = socket.read(headLength).toStdString(), .Body = socket.read(bodyLength).toStdString()};
        const QRegularExpressionMatch path =
            QRegularExpression("^POST /api/(\\w+) ").match(QString::fromStdString(request.Head));
        request.Call = path.captured(1).toStdString();
        Requests.push_back(request);

        const Reply reply = _answer ? _answer(request) : Reply{};
        if (reply.Silent)
            return;
        socket.write("HTTP/1.1 " + QByteArray::number(reply.Status) + " Status\r\nContent-Type: application/json\r\n" +
                     "Content-Length: " + QByteArray::number(qsizetype(reply.Body.size())) + "\r\n\r\n" +
                     QByteArray::fromStdString(reply.Body));
    }

    QTcpServer _server;
};

/// Steps the scheduler and the network until the condition holds; false when it still does not after `patience` of
/// real time.
inline bool RunNetworkUntil(const std::function<bool()>& condition,
                            std::chrono::milliseconds patience = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        Scheduler::Current().Step();
        QThread::usleep(200);
    }
    return true;
}
}
