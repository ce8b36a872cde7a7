/*
 * Translates between the listener's Beast messages and the service's own records, and examines the
 * raw text of a header block. The functions share no state. Requests get their header names in
 * lower case here, which the lookup by exact name relies on.
 */
#include "server/transport/http_messages.h"

#include "runtime/text.h"

#include <algorithm>

namespace Crovask::Server
{
namespace http = boost::beast::http;

// The view points into this request and lasts no longer than it. An absent header and one with an
// empty value look alike.
std::string_view HttpRequest::Header(std::string_view lowerCaseName) const
{
    for (const auto& [name, value] : Headers)
    {
        if (name == lowerCaseName)
            return value;
    }
    return {};
}

namespace HttpMessages
{
HttpRequest ToRequest(const http::request<http::string_body>& message, std::string remoteAddress, bool secure)
{
    HttpRequest request;
    request.Method = std::string(message.method_string());
    request.Target = std::string(message.target());
    // Repeated headers stay separate and in the order they came, so a lookup gets the first.
    for (const auto& field : message)
        request.Headers.emplace_back(AsciiLower(field.name_string()), std::string(field.value()));
    request.Body = message.body();
    request.RemoteAddress = std::move(remoteAddress);
    request.Secure = secure;
    return request;
}

http::response<http::string_body> ToMessage(const HttpResponse& response, unsigned version, bool keepAlive, bool head)
{
    http::response<http::string_body> message{static_cast<http::status>(response.Status), version};
    message.set(http::field::server, "crovask-server");
    message.set(http::field::content_type, response.ContentType);
    // `set` replaces a field of the same name, so a header of the response overrides the two
    // above.
    for (const auto& [name, value] : response.Headers)
        message.set(name, value);
    message.body() = response.Body;
    message.keep_alive(keepAlive);
    // Takes the length from the body, so for HEAD the body may be emptied only after this.
    message.prepare_payload();
    if (head)
        message.body().clear();
    return message;
}

HttpResponse Plain(int status, std::string_view text)
{
    return {.Status = status, .ContentType = "text/plain; charset=utf-8", .Body = std::string(text) + "\n"};
}

std::string_view HeaderFault(std::string_view head)
{
    const auto named = [](std::string_view line, std::string_view name) {
        return line.size() > name.size() && line[name.size()] == ':' && AsciiLower(line.substr(0, name.size())) == name;
    };
    // The first line break ends the request line; the headers start behind it.
    std::size_t at = head.find("\r\n");
    int hosts = 0;
    int codings = 0;
    while (at != std::string_view::npos && at + 2 < head.size())
    {
        const std::size_t start = at + 2;
        const std::size_t end = head.find("\r\n", start);
        const std::string_view line = head.substr(start, end - start);
        if (line.empty())
            break;
        if (line.front() == ' ' || line.front() == '\t')
            return "a request with a folded header";
        if (named(line, "host") && ++hosts > 1)
            return "a request with two Host headers";
        if (named(line, "transfer-encoding"))
        {
            std::string_view value = line.substr(line.find(':') + 1);
            // For a value of blanks alone, `min` turns npos into the whole size, and below npos +
            // 1 wraps to 0: the value ends up empty and is refused.
            value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
            value = value.substr(0, value.find_last_not_of(" \t") + 1);
            // "Chunked" passes; "gzip, chunked" does not, nor does a second such header.
            if (++codings > 1 || AsciiLower(value) != "chunked")
                return "a request with a transfer coding other than chunked";
        }
        at = end;
    }
    // HTTP/1.1 asks for a Host; without one, two readers of the request may take it for two different sites.
    if (hosts == 0 && head.substr(0, head.find("\r\n")).ends_with(" HTTP/1.1"))
        return "a HTTP/1.1 request without a Host header";
    return {};
}
}
}
