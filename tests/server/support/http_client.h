#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Crovask::Tests
{
struct HttpAnswer
{
    int Status = 0;
    std::string Body;
    /// The whole answer as it came, headers included.
    std::string Raw;
};

/// One HTTP/1.1 request on a connection of its own to 127.0.0.1, as an attacker's client would send it: nothing is
/// checked or mended on the way. `from` is the loopback address it comes from, 127.0.0.1 unless given, so that a
/// test plays callers at several addresses.
HttpAnswer SendHttp(std::uint16_t port, std::string_view method, std::string_view target, std::string_view body = {},
                    const std::vector<std::pair<std::string, std::string>>& headers = {}, std::string_view from = {});
}
