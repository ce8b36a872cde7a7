#pragma once

#include <string>
#include <string_view>

namespace Crovask::Server
{
/// What the node's shares of each client are held to: the connections, rooms, accounts and failed attempts that one
/// client may have. An IPv4 address is its own key, and so is an IPv4-mapped IPv6 address, as the IPv4 address that
/// it carries. An IPv6 address is keyed by the /64 it lies in, since a provider gives each of his customers at least
/// that much, and the customer can speak from any address of it; a zone stays on the key, since two links are two
/// networks. Text that is no address is its own key.
///
/// Only the shares use it: what is logged or shown is the address itself.
std::string ShareKey(std::string_view address);
}
