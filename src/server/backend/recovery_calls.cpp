#include "runtime/text.h"
#include "server/backend/calls.h"
#include "server/backend/hash_pool.h"
#include "server/backend/mailer.h"
#include "server/backend/secrets.h"
#include "server/backend/sign_in_attempts.h"
#include "server/transport/share_key.h"

#include <fmt/format.h>

// An account won back by mail: a recovery code sent to the address alone, and the new password that it lets set.
namespace Crovask::Server::Backend
{
namespace
{
using namespace Protocol::Backend;
using Store::Rows;
using Store::Session;

Empty SendAccountRecoveryEmail(CallContext& context, const SendAccountRecoveryEmailRequest& request)
{
    RequireEmail(request.Email);
    RequireText(request.TitleId, 64, "The title id");
    const std::string email = AsciiLower(request.Email);
    ChargeMail(context, email, true);

    const std::string token = Secrets::NewToken();
    const bool known = context.Database.Write([&](Session& session) {
        const Rows rows = session.Run("SELECT player_id FROM password_logins WHERE email = ?", {email});
        if (rows.Empty())
            return false;
        session.Run("INSERT INTO recovery_tokens (token_hash, player_id, expires) VALUES (?, ?, ?)",
                    {Secrets::TokenHash(token), rows.Text(0, 0),
                     context.Now + Milliseconds(context.Settings.RecoveryLifetime)});
        return true;
    });
    if (known)
        context.Mail.Send(email, "Your Crovask account",
                          fmt::format("Someone, perhaps you, asked to set a new password for the Crovask account of "
                                      "this address.\n\nIf it was you, enter this recovery code in the game within "
                                      "the hour:\n\n{}\n\nIf it was not, you need do nothing: your password stays "
                                      "as it is.\n",
                                      token));
    return {};
}

Empty ResetPassword(CallContext& context, const ResetPasswordRequest& request)
{
    Require(!request.Token.empty() && request.Token.size() <= 128, "The recovery code is missing");
    RequireRule(Rules::PasswordFault(request.Password));
    // The code is looked up before anything is hashed, so that made-up codes cost no more than a lookup; each try
    // counts against the caller's address.
    const std::string tokenHash = Secrets::TokenHash(request.Token);
    const auto wrongCode = [] {
        return BackendError(400, Codes::InvalidTicket, "The recovery code is wrong or has expired");
    };
    const std::string playerId = context.Database.WriteCommitted([&](Session& session) {
        Charge(context, session, "resets-from:" + ShareKey(context.Request.RemoteAddress),
               context.Settings.ResetsPerAddress);
        const Rows rows = session.Run("SELECT player_id FROM recovery_tokens WHERE token_hash = ? AND expires > ?",
                                      {tokenHash, context.Now});
        return rows.Empty() ? std::string() : rows.Text(0, 0);
    });
    if (playerId.empty())
        throw wrongCode();
    HashPool::Place place = context.Hashes.Take(ShareKey(context.Request.RemoteAddress), HashPool::Standing::Known);
    const std::string hash = context.Hashes.Hash(place, request.Password, context.Settings.PasswordCost);
    context.Database.Write([&](Session& session) {
        // A code serves once, even to two resets that found it together.
        if (session.Run("DELETE FROM recovery_tokens WHERE token_hash = ? AND expires > ?", {tokenHash, context.Now})
                .Changed != 1)
            throw wrongCode();
        session.Run("UPDATE password_logins SET password_hash = ? WHERE player_id = ?", {hash, playerId});
        session.Run("DELETE FROM recovery_tokens WHERE player_id = ?", {playerId});
        session.Run("DELETE FROM sessions WHERE player_id = ?", {playerId});
        // Whoever holds the code holds the mailbox: he is the owner, and signs in from here without waiting.
        const Rows login = session.Run("SELECT email FROM password_logins WHERE player_id = ?", {playerId});
        if (!login.Empty())
            Recovered(context, session, playerId, login.Text(0, 0));
    });
    return {};
}
}

void AddRecoveryCalls(CallTable& calls)
{
    calls.Register<Api::SendAccountRecoveryEmail>(&SendAccountRecoveryEmail);
    calls.Register<Api::ResetPassword>(&ResetPassword);
}
}
