#pragma once

#include <boost/asio/ip/address.hpp>

namespace Crovask::Server
{
/// Whether the address is this machine's own: 127.0.0.0/8 and ::1, and 127.0.0.0/8 in the IPv4-mapped form in which
/// a listener on both families hears it, or in which a setting may give it.
inline bool IsLoopbackAddress(const boost::asio::ip::address& address)
{
    namespace ip = boost::asio::ip;
    const bool mapped = address.is_v6() && address.to_v6().is_v4_mapped();
    return mapped ? ip::make_address_v4(ip::v4_mapped, address.to_v6()).is_loopback() : address.is_loopback();
}
}
