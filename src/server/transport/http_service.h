#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Crovask::Server
{
/// One HTTP request, read whole and within the listener's limits before any service sees it.
struct HttpRequest
{
    std::string Method;
    /// The path and query, as sent.
    std::string Target;
    /// Names in lower case.
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    /// The peer's address, without its port. Limits per address count by its `ShareKey`.
    std::string RemoteAddress;
    /// Whether the request came over TLS or from the loopback interface, where a credential may travel.
    bool Secure = false;

    /// The first header of that name (given in lower case), or empty.
    std::string_view Header(std::string_view lowerCaseName) const;
};

struct HttpResponse
{
    int Status = 200;
    std::string ContentType = "application/json";
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers;
};

/// Answers HTTP requests. The listener calls it on a pool of worker threads, never on the threads that move bytes, so
/// it may block on a database or on hashing a password; it must be safe to call from several threads at once.
class IHttpService
{
public:
    virtual ~IHttpService() = default;
    virtual HttpResponse Handle(const HttpRequest& request) = 0;
};
}
