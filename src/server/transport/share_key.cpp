#include "server/transport/share_key.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/address_v6.hpp>

#include <algorithm>

namespace Crovask::Server
{
std::string ShareKey(std::string_view address)
{
    namespace ip = boost::asio::ip;
    const std::size_t percent = address.find('%');
    const std::string_view zone = percent == std::string_view::npos ? std::string_view() : address.substr(percent);
    // IPv4 comes as the listener wrote it, and is kept exactly so: the stored counts and known addresses name it.
    if (address.find(':') == std::string_view::npos)
        return std::string(address);
    boost::system::error_code error;
    // The zone is kept as it was written: reading it would ask the host for the interface it names.
    const ip::address_v6 v6 = ip::make_address_v6(std::string(address.substr(0, percent)), error);
    if (error)
        return std::string(address);
    if (v6.is_v4_mapped())
        return ip::make_address_v4(ip::v4_mapped, v6).to_string();
    ip::address_v6::bytes_type bytes = v6.to_bytes();
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return ip::address_v6(bytes).to_string() + "/64" + std::string(zone);
}
}
