#pragma once

#include "server/transport/http_service.h"

#include <boost/beast/http.hpp>

#include <string>
#include <string_view>

// Between the listener's HTTP messages and the service's records, and the checks of a request's headers that the
// parser does not make.
namespace Crovask::Server::HttpMessages
{
HttpRequest ToRequest(const boost::beast::http::request<boost::beast::http::string_body>& message,
                      std::string remoteAddress, bool secure);

/// An answer to HEAD says what GET would send, its length too, and sends none of the body.
boost::beast::http::response<boost::beast::http::string_body> ToMessage(const HttpResponse& response, unsigned version,
                                                                        bool keepAlive, bool head = false);

/// A short text of the server's own, such as a refusal.
HttpResponse Plain(int status, std::string_view text);

/// What is wrong with a request's header block as it came, up to and with its empty line: a header folded onto the
/// next line, a second Host or none in a HTTP/1.1 request, or a transfer coding but chunked alone, whose body's end a
/// reader would have to guess. (A length beside a transfer coding the parser refuses itself.)
/// Nothing when none of them.
std::string_view HeaderFault(std::string_view head);
}
