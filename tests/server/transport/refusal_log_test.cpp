#include "server/transport/refusal_log.h"
#include "server/transport/server_log.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Crovask::Server
{
// A client is one however many addresses of his network he speaks from: an IPv6 client who rotates through his /64
// writes one line an interval, and cannot push everyone else's lines out of the bound on addresses. The line names the
// address that he came from first; the count names the network.
TEST(RefusalLog, CountsTheAddressesOfANetworkAsOne)
{
    std::vector<std::string> lines;
    const ServerLog::Capture capture([&](ServerLog::Level, std::string_view line) { lines.emplace_back(line); });
    RefusalLog log;
    log.Refused("a flood", "2001:db8:1:2::1", "the first");
    log.Refused("a flood", "2001:db8:1:2::7");
    log.Refused("a flood", "2001:db8:1:3::1");
    log.Refused("a flood", "::ffff:203.0.113.5");
    log.Refused("a flood", "203.0.113.5");
    for (unsigned index = 0; index < RefusalLog::MostAddresses + 10; ++index)
        log.Refused("a flood", fmt::format("2001:db8:1:2:{:x}:{:x}::9", index >> 16, index & 0xffff));
    log.Refused("a flood", "198.51.100.1");
    log.Flush();

    const std::vector<std::string> expected = {
        "Refused a flood from 2001:db8:1:2::1: the first",
        "Refused a flood from 2001:db8:1:3::1",
        "Refused a flood from ::ffff:203.0.113.5",
        "Refused a flood from 198.51.100.1",
        fmt::format("Refused a flood from 2001:db8:1:2::/64 {} more times", RefusalLog::MostAddresses + 11),
        "Refused a flood from 203.0.113.5 1 more times",
    };
    EXPECT_EQ(lines, expected);
}
}
