/*
 * Posts through Qt's network classes from a coroutine that looks at the reply once a frame, and
 * turns the outcome into a PostResult. Errors are logged and returned rather than thrown.
 */
#include "app/services/web_request_handler.h"

#include "runtime/log.h"
#include "runtime/scheduler.h"
#include "runtime/scope_exit.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace Crovask::App
{
EngineWebRequestHandler::EngineWebRequestHandler() = default;
EngineWebRequestHandler::~EngineWebRequestHandler() = default;

Task<PostResult> EngineWebRequestHandler::Post(std::string uri, std::string body, HttpHeaders headers)
{
    if (!_network)
        _network = std::make_unique<QNetworkAccessManager>();

    QNetworkRequest request{QUrl(QString::fromStdString(uri))};
    // Without a type Qt would call the body a form.
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    for (const auto& [name, value] : headers)
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));

    const QPointer<QNetworkReply> reply = _network->post(request, QByteArray::fromStdString(body));
    // Runs however the coroutine ends, cancellation included. The pointer clears itself if the
    // reply is destroyed first, and deleting null does nothing.
    const ScopeExit release([&] { delete reply.data(); });
    do
        co_await NextFrame();
    while (!reply->isFinished());

    // Without an answer the attribute is invalid and converts to 0.
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError)
        co_return PostResult{.Code = code};

    const std::string error = reply->errorString().toStdString();
    Log::Warning("HTTP Error {}: {}", code, error);
    co_return PostResult{.Succeeded = false, .Code = code, .Error = error};
}

// Letters, digits and "-._~" stay and other bytes become %XX, so "a b" gives "a%20b".
std::string EscapeUrl(std::string_view text)
{
    return QByteArray(text.data(), std::ssize(text)).toPercentEncoding().toStdString();
}
}
