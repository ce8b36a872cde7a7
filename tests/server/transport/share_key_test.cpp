#include "server/transport/share_key.h"

#include <gtest/gtest.h>

namespace Crovask::Server
{
// An IPv6 customer has at least a /64 to speak from, and one key for all of it; IPv4, however it is written by a
// listener on both, is the address itself.
TEST(ShareKey, IsTheAddressForIPv4AndTheSlash64ForIPv6)
{
    const struct
    {
        std::string_view Address;
        std::string_view Key;
    } cases[] = {
        {"203.0.113.7", "203.0.113.7"},
        {"127.0.0.1", "127.0.0.1"},
        {"::ffff:203.0.113.7", "203.0.113.7"},
        {"::FFFF:cb00:7107", "203.0.113.7"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"2001:0DB8:0001:0002:0000:0000:0000:0001", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::", "2001:db8:1:3::/64"},
        {"2001:db8:1:1:ffff:ffff:ffff:ffff", "2001:db8:1:1::/64"},
        {"::1", "::/64"},
        {"fe80::1c2:3ff:fe04:506%eth0", "fe80::/64%eth0"},
        {"fe80::9%eth1", "fe80::/64%eth1"},
        {"fe80::1c2:3ff:fe04:506%3", "fe80::/64%3"},
        {"", ""},
        {"not an address", "not an address"},
        {"2001:db8::g", "2001:db8::g"},
    };
    for (const auto& one : cases)
        EXPECT_EQ(ShareKey(one.Address), one.Key) << one.Address;
}
}
