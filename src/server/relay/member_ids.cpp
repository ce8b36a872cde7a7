/*
 * Draws ids from libsodium's random generator, using nothing of the Hello.
 */
#include "server/relay/member_ids.h"

#include <sodium.h>

namespace Crovask::Server::Relay
{
std::string MemberIds::DrawnId(const Protocol::Relay::Hello&)
{
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    // Two digits a byte and the terminating zero: 33.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}
}
