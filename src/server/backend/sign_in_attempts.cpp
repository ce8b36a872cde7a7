#include "server/backend/sign_in_attempts.h"

#include "server/transport/share_key.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <optional>

namespace Crovask::Server::Backend
{
using Store::Rows;
using Store::Session;

namespace
{
/// How long a session or a recovery token stays in the store once it has expired.
constexpr std::chrono::hours ExpiredKeptFor(1);
/// How many of each a clean-up forgets.
constexpr int ExpiredForgottenAtOnce = 1024;

std::int64_t WindowStart(const CallContext& context)
{
    return context.Now - Milliseconds(context.Settings.LimitWindow);
}

/// How old an address's written sign-in may grow before a sign-in from it writes it afresh: a small part of the time
/// it is known for.
std::int64_t AddressRefresh(const CallContext& context)
{
    return Milliseconds(context.Settings.KnownAddressLifetime) / 64;
}

/// The oldest written sign-in from an address that still makes it known. The written time may lag the last sign-in by
/// up to `AddressRefresh`, and is given that much longer.
std::int64_t KnownSince(const CallContext& context)
{
    return context.Now - Milliseconds(context.Settings.KnownAddressLifetime) - AddressRefresh(context);
}

/// Counts one attempt against `subject` and answers the count, or nothing when the subject must wait until its next
/// attempt is due.
std::optional<std::int64_t> CountAttempt(const CallContext& context, Session& session, const std::string& subject)
{
    const std::int64_t since = WindowStart(context);
    // A count within its window changes its own row alone: the upsert below would also write the window's index
    // entry afresh, unchanged, on every attempt.
    Rows counted = session.Run("UPDATE sign_in_failures SET failures = failures + 1 "
                               "WHERE subject = ? AND window_start >= ? AND next_attempt <= ? RETURNING failures",
                               {subject, since, context.Now});
    if (!counted.Empty())
        return counted.Integer(0, 0);
    const Rows rows = session.Run("INSERT INTO sign_in_failures (subject, window_start, failures, next_attempt) "
                                  "VALUES (?, ?, 1, 0) ON CONFLICT (subject) DO UPDATE SET "
                                  "failures = CASE WHEN sign_in_failures.window_start < ? THEN 1 "
                                  "ELSE sign_in_failures.failures + 1 END, "
                                  "window_start = CASE WHEN sign_in_failures.window_start < ? THEN ? "
                                  "ELSE sign_in_failures.window_start END "
                                  "WHERE sign_in_failures.next_attempt <= ? OR sign_in_failures.window_start < ? "
                                  "RETURNING failures",
                                  {subject, context.Now, since, since, context.Now, context.Now, since});
    if (rows.Empty())
        return std::nullopt;
    return rows.Integer(0, 0);
}

[[noreturn]] void TooMany(int retryAfterSeconds)
{
    throw BackendError(429, Codes::TooManyAttempts, "Too many failed attempts; wait a few minutes and try again",
                       retryAfterSeconds);
}

int SecondsUntil(const CallContext& context, std::int64_t when)
{
    return static_cast<int>(std::max<std::int64_t>(1, (when - context.Now + 999) / 1000));
}

/// Every so often the counts of windows long past go, so that a flood of made-up accounts leaves nothing behind, and
/// so do the sessions and recovery tokens that have expired: each sign-in makes a session, and none would go else.
void DropOldCounts(const CallContext& context)
{
    static std::atomic<unsigned> attempts = 0;
    if (++attempts % 64 != 0)
        return;
    // Nothing is lost if a crash forgets this: it rides along with the next commit that waits for the disk.
    context.Database.WriteShared(
        [&](Session& session) {
            session.Run("DELETE FROM sign_in_failures WHERE window_start < ? AND next_attempt < ?",
                        {WindowStart(context), context.Now});
            session.Run("DELETE FROM known_addresses WHERE last_seen < ?", {KnownSince(context)});
            // Each backend on the store keeps its own clock: what goes has expired by any clock a little behind.
            const std::int64_t expiredBy = context.Now - Milliseconds(ExpiredKeptFor);
            // A slice at a time, far more than are made between two clean-ups, so that a store that has kept every
            // session it made does not hold up the sign-in that begins to clear it.
            for (const char* table : {"sessions", "recovery_tokens"})
                session.Run(fmt::format("DELETE FROM {0} WHERE token_hash IN "
                                        "(SELECT token_hash FROM {0} WHERE expires <= ? LIMIT {1})",
                                        table, ExpiredForgottenAtOnce),
                            {expiredBy});
        },
        Store::Database::Sync::WithNext);
}
}

void RememberAddress(const CallContext& context, Session& session, const std::string& playerId)
{
    // Known by the network, as the attempts are counted: an IPv6 owner's own address changes within his /64 every day
    // or so, which would leave him a stranger at every change, and strangers cannot choose to speak from his /64.
    // Writing the time afresh would move its row and its entry in the index by time, for every sign-in.
    const std::string network = ShareKey(context.Request.RemoteAddress);
    session.Run("INSERT INTO known_addresses (player_id, address, last_seen) VALUES (?, ?, ?) "
                "ON CONFLICT (player_id, address) DO UPDATE SET last_seen = excluded.last_seen "
                "WHERE known_addresses.last_seen < ?",
                {playerId, network, context.Now, context.Now - AddressRefresh(context)});
}

/// Counts an attempt against `subject`, refusing it once `limit` are counted in the window. Nothing is counted when
/// the transaction is refused.
void Charge(const CallContext& context, Session& session, const std::string& subject, int limit)
{
    if (CountAttempt(context, session, subject).value_or(0) > limit)
        TooMany(static_cast<int>(context.Settings.LimitWindow.count()));
}

void ChargeMail(CallContext& context, const std::string& email, bool recovery)
{
    context.Database.WriteCommitted([&](Session& session) {
        if (recovery)
            Charge(context, session, "recovery-mail:" + email, context.Settings.RecoveryMailsPerAccount);
        else
            Charge(context, session, "mail:" + email, context.Settings.FailuresPerAccount);
        Charge(context, session, "mail-from:" + ShareKey(context.Request.RemoteAddress),
               context.Settings.FailuresPerAddress);
    });
}

void Recovered(const CallContext& context, Session& session, const std::string& playerId, const std::string& email)
{
    const std::string account = "email:" + email;
    session.Run("DELETE FROM sign_in_failures WHERE subject IN (?, ?)",
                {account, fmt::format("pair:{}|{}", account, ShareKey(context.Request.RemoteAddress))});
    RememberAddress(context, session, playerId);
}

SignInAttempt::SignInAttempt(CallContext& context, std::string account, Secret secret, const FindOwner& findOwner)
    : _context(context),
      _account(std::move(account)),
      _secret(secret),
      _network(ShareKey(context.Request.RemoteAddress)),
      _address("address:" + _network),
      _pair(fmt::format("pair:{}|{}", _account, _network))
{
    DropOldCounts(context);
    const BackendSettings& settings = context.Settings;
    const auto count = [&](Session& session) {
        // The work may run again after a clash: each run decides afresh.
        _counted = false;
        _countedOnAccount = false;
        _place.Release();
        const std::optional<std::string> found = findOwner(session);
        if (!found)
            return;
        const std::string& owner = *found;
        _noAccount = owner.empty();
        const bool known =
            !owner.empty() &&
            !session
                 .Run("SELECT 1 FROM known_addresses WHERE player_id = ? AND address = ? AND last_seen >= ?",
                      {owner, _network, KnownSince(context)})
                 .Empty();
        // A device that an account holds is known; a password from where its account never signed in is a guess.
        using Standing = HashPool::Standing;
        _place = context.Hashes.Take(_network, known || (secret == Secret::Device && !owner.empty()) ? Standing::Known
                                                                                                     : Standing::Guess);
        _counted = true;
        Charge(context, session, _address, settings.FailuresPerAddress);
        // The pair's wait is this address's own, past the account's allowance; the count refuses it meanwhile.
        const std::optional<std::int64_t> pair = CountAttempt(context, session, _pair);
        if (!pair)
            TooMany(SecondsUntil(context, NextAttempt(session, _pair)));
        if (*pair > settings.FailuresPerAccountAndAddress)
            TooMany(static_cast<int>(settings.LimitWindow.count()));
        if (known)
            return;
        _countedOnAccount = true;
        // An account's own row waits no more: a count from before the waits were the addresses' own still holds
        // until it is due.
        const std::optional<std::int64_t> count = CountAttempt(context, session, _account);
        if (!count)
            TooMany(SecondsUntil(context, NextAttempt(session, _account)));
        if (*count >= settings.FailuresPerAccount)
        {
            // The attempt that fills the allowance is heard, and so is each address's first after it; each address
            // then waits twice as long as the account's last wait.
            const int doublings = static_cast<int>(std::min<std::int64_t>(*count - settings.FailuresPerAccount, 20));
            const std::int64_t wait = std::min(Milliseconds(settings.FirstSignInDelay) << doublings,
                                               Milliseconds(settings.LongestSignInDelay));
            session.Run("UPDATE sign_in_failures SET next_attempt = ? WHERE subject = ?", {context.Now + wait, _pair});
        }
    };
    // The promise is made as the count commits, so that the transaction that begins next already waits for this
    // attempt's session.
    context.Database.WriteCommittedShared(count, Store::Database::Sync::WithNext, _closing);
    if (!_counted)
        _closing.Drop();
}

bool SignInAttempt::Verify(std::string_view secret, const std::string& hashed)
{
    return _context.Hashes.Verify(_place, secret, hashed);
}

void SignInAttempt::Succeeded(Session& session) const
{
    // The address's count, and the account's when it was counted, give the attempt back. The pair's goes back to
    // nothing and its row stays, to be counted in place at the next attempt and dropped with the other counts once its
    // window has passed. One statement for all three.
    session.Run("UPDATE sign_in_failures SET failures = CASE WHEN subject = ? THEN 0 ELSE failures - 1 END, "
                "next_attempt = CASE WHEN subject = ? THEN 0 ELSE next_attempt END "
                "WHERE subject IN (?, ?, ?) AND failures > 0",
                {_pair, _pair, _pair, _address, _countedOnAccount ? _account : _address});
}

void SignInAttempt::Wrong(const std::string& message) const
{
    // The count was written without waiting for the disk: it is put there before the caller hears that the secret
    // was wrong, so that a crash gives back no attempt whose answer was heard.
    _closing.Drop();
    if (_noAccount && _secret == Secret::Password)
        _context.Hashes.NoAccountFailed();
    _context.Database.Flush();
    throw BackendError(401, Codes::InvalidUsernameOrPassword, message);
}

std::int64_t SignInAttempt::NextAttempt(Session& session, const std::string& subject) const
{
    const Rows rows = session.Run("SELECT next_attempt FROM sign_in_failures WHERE subject = ?", {subject});
    return rows.Empty() ? _context.Now : rows.Integer(0, 0);
}
}
