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
/// checked or mended on the way.
HttpAnswer SendHttp(std::uint16_t port, std::string_view method, std::string_view target, std::string_view body = {},
                    const std::vector<std::pair<std::string, std::string>>& headers = {});
}
