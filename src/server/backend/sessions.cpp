#include "server/backend/sessions.h"

#include "server/backend/secrets.h"
#include "server/store/database.h"

namespace Crovask::Server::Backend
{
std::optional<std::string> PlayerOfSession(Store::Database& database, std::int64_t now, std::string_view ticket)
{
    if (ticket.empty() || ticket.size() > MaxTicketBytes)
        return std::nullopt;
    const std::string tokenHash = Secrets::TokenHash(ticket);
    const Store::Rows rows = database.Read([&](Store::Session& session) {
        return session.Run("SELECT token_hash, player_id FROM sessions WHERE token_hash = ? AND expires > ?",
                           {tokenHash, now});
    });
    // The lookup found the row by its hash; the comparison that decides takes the same time wherever they differ.
    if (rows.Empty() || !Secrets::SameText(rows.Text(0, 0), tokenHash))
        return std::nullopt;
    return rows.Text(0, 1);
}
}
