#pragma once

#include "server/backend/calls.h"
#include "server/backend/hash_pool.h"

#include <functional>
#include <optional>
#include <string>

// The limits on attempts to sign in, private to the backend. Attempts are counted in a window per subject before the
// secret is checked, in the statement that checks the count, so that any number of parallel guesses checks no more
// secrets than the limit allows; a right secret takes its attempt back. The subjects are the caller's address
// ("address:IP"), the account from that address ("pair:ACCOUNT|IP"), both refused outright once full, and the account
// from everywhere ("device:ID", "email:ADDRESS"), which only slows: past its limit each address waits, after each of
// its attempts, twice as long as the account's last wait. The wait is the address's own, so that a stranger who
// keeps trying waits for himself alone, and the owner's first try from a new address is heard at once. An address from
// which the account signed in before meets no such wait, so strangers cannot shut its owner out; nor can they keep
// him from the recovery code that the account's mail is sent. Each of these addresses is the caller's `ShareKey`: an
// IPv6 caller is counted, and known, by his /64.
//
// An attempt first takes its place in the hash pool, in the transaction that counts and before it counts anything: a
// busy pool refuses it with 503 and it costs nobody an attempt.

namespace Crovask::Server::Backend
{
/// Counts an attempt against `subject`, refusing it once `limit` are counted in the window. Nothing is counted when
/// the transaction is refused.
void Charge(const CallContext& context, Store::Session& session, const std::string& subject, int limit);

/// Counts a mail to `email` against the address and against the caller, so that nobody floods an inbox from here. A
/// recovery mail counts against an allowance of its own, which other mails do not spend.
void ChargeMail(CallContext& context, const std::string& email, bool recovery = false);

/// The holder of the account's recovery code set a new password from the caller's address: the address is his own
/// from now on, and the failures counted against the account, and his wait there, are forgotten: they were for the
/// old password.
void Recovered(const CallContext& context, Store::Session& session, const std::string& playerId,
               const std::string& email);

/// Remembers that the account's owner signed in from the caller's address, by its `ShareKey`. An address written a
/// little while ago is not written again, so that most sign-ins change nothing there; it stays known for at least
/// `KnownAddressLifetime` after each sign-in all the same.
void RememberAddress(const CallContext& context, Store::Session& session, const std::string& playerId);

/// One attempt to sign in to an account with its secret: counted when made, taken back by `Succeeded`.
///
/// The count is seen by every other attempt at once but reaches the disk with the attempt's next write that waits for
/// it: the session that `Succeeded` goes with, or the flush of `Wrong`. So a caller is told how his secret fared only
/// once its attempt is on disk, and a sign-in syncs once.
class SignInAttempt
{
public:
    /// Answers the player the account belongs to, empty when it belongs to nobody, or nothing when there is no
    /// account to sign in to and nothing to count. It runs in the transaction that counts, first.
    using FindOwner = std::function<std::optional<std::string>(Store::Session&)>;

    /// What is tried: a device's secret, or an e-mail address's password.
    enum class Secret
    {
        Device,
        Password,
    };

    /// Refused with 429 when the caller's address, the account from it, or (slowed) the account from everywhere has
    /// no attempt left, and with 503 when the hash pool has no place for it.
    SignInAttempt(CallContext& context, std::string account, Secret secret, const FindOwner& findOwner);

    /// Checks the secret in the place that the attempt took.
    bool Verify(std::string_view secret, const std::string& hashed);

    /// The secret was right: the attempt is taken back and the address's count for this account ends. Its
    /// transaction must wait for the disk: it is the shared write that `Closing` promised.
    void Succeeded(Store::Session& session) const;

    /// The promise of the write that runs `Succeeded`, which shared writes wait for while the secret is checked.
    Store::Database::Promise& Closing() const { return _closing; }

    /// The secret was wrong: the answer, once the count is on disk.
    [[noreturn]] void Wrong(const std::string& message) const;

private:
    std::int64_t NextAttempt(Store::Session& session, const std::string& subject) const;

    CallContext& _context;
    std::string _account;
    Secret _secret;
    /// Whether the account is none: an e-mail address that has no account.
    bool _noAccount = false;
    HashPool::Place _place;
    /// The caller's address as his shares are held to it: the /64 of an IPv6 address.
    std::string _network;
    std::string _address;
    std::string _pair;
    bool _counted = false;
    bool _countedOnAccount = false;
    mutable Store::Database::Promise _closing;
};
}
