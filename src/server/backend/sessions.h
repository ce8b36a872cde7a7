#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Crovask::Server::Store
{
class Database;
}

namespace Crovask::Server::Backend
{
/// The longest session ticket that is looked up; a longer one is no ticket of this server.
inline constexpr std::size_t MaxTicketBytes = 128;

/// The player whose session the ticket is, as every signed call and the relay's Hello check it; none when it is no
/// session of this server or it has ended by `now` (milliseconds since the epoch). Reads the database.
std::optional<std::string> PlayerOfSession(Store::Database& database, std::int64_t now, std::string_view ticket);
}
