#include "protocol/backend/display_names.h"
#include "server/backend/calls.h"
#include "server/backend/mailer.h"
#include "server/backend/secrets.h"
#include "server/transport/server_log.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>

namespace Crovask::Server::Backend
{
namespace
{
using namespace Protocol::Backend;
using Store::Rows;
using Store::Session;

constexpr std::size_t MaxDeviceIdLength = 100;
constexpr std::size_t MaxSecretLength = 256;
constexpr std::size_t MaxUsernameLength = 40;

std::int64_t Milliseconds(std::chrono::seconds span)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// -- Limits on sign-in attempts --------------------------------------------------------------------------------------
// Failures are counted in a window per subject: the account ("device:ID", "email:ADDRESS") and the caller's address
// ("address:IP"). Once a subject has had its fill, its attempts are refused unheard until the window has passed.

struct Subjects
{
    std::string Account;
    std::string Address;
};

Subjects SubjectsOf(const CallContext& context, std::string account)
{
    return {std::move(account), "address:" + context.Request.RemoteAddress};
}

/// Refuses at once when either subject has failed too often; answers whether any failure is on record for the
/// account, so that a success knows to clear it.
bool CheckAttempts(CallContext& context, const Subjects& subjects)
{
    const std::int64_t since = context.Now - Milliseconds(context.Settings.LimitWindow);
    const Rows rows = context.Database.Read([&](Session& session) {
        return session.Run(
            "SELECT subject, failures FROM sign_in_failures WHERE subject IN (?, ?) AND window_start >= ?",
            {subjects.Account, subjects.Address, since});
    });
    bool accountFailed = false;
    for (std::size_t row = 0; row < rows.Size(); ++row)
    {
        const bool isAccount = rows.Text(row, 0) == subjects.Account;
        const int limit = isAccount ? context.Settings.FailuresPerAccount : context.Settings.FailuresPerAddress;
        accountFailed = accountFailed || isAccount;
        if (rows.Integer(row, 1) >= limit)
            throw BackendError(429, Codes::TooManyAttempts,
                               "Too many failed sign-ins; wait a few minutes and try again");
    }
    return accountFailed;
}

void CountFailure(CallContext& context, const Subjects& subjects)
{
    const std::int64_t since = context.Now - Milliseconds(context.Settings.LimitWindow);
    // Every so often the counts of windows long past go, so that a flood of made-up accounts leaves nothing behind.
    static std::atomic<unsigned> failures = 0;
    if (++failures % 64 == 0)
        context.Database.Write(
            [&](Session& session) { session.Run("DELETE FROM sign_in_failures WHERE window_start < ?", {since}); });
    context.Database.Write([&](Session& session) {
        for (const std::string* subject : {&subjects.Account, &subjects.Address})
            session.Run("INSERT INTO sign_in_failures (subject, window_start, failures) VALUES (?, ?, 1) "
                        "ON CONFLICT (subject) DO UPDATE SET "
                        "failures = CASE WHEN sign_in_failures.window_start < ? THEN 1 "
                        "ELSE sign_in_failures.failures + 1 END, "
                        "window_start = CASE WHEN sign_in_failures.window_start < ? THEN ? "
                        "ELSE sign_in_failures.window_start END",
                        {*subject, context.Now, since, since, context.Now});
    });
}

[[noreturn]] void WrongSecret(CallContext& context, const Subjects& subjects, const std::string& message)
{
    CountFailure(context, subjects);
    throw BackendError(401, Codes::InvalidUsernameOrPassword, message);
}

/// Hashing an unknown e-mail's attempt as long as a known one's, so that the time of the answer tells nothing.
const std::string& DummyPasswordHash(const BackendSettings& settings)
{
    static const std::string hash = Secrets::Hash(Secrets::NewToken(), settings.PasswordCost);
    return hash;
}

/// A new session for the player: its token goes to the client, its hash into the table.
LoginAnswer StartSession(CallContext& context, const std::string& playerId, bool newlyCreated, bool clearFailuresOf,
                         const std::string& accountSubject)
{
    LoginAnswer answer{.PlayerId = playerId, .NewlyCreated = newlyCreated, .SessionTicket = Secrets::NewToken()};
    answer.Expiration = context.Now + Milliseconds(context.Settings.SessionLifetime);
    const std::string hash = Secrets::TokenHash(answer.SessionTicket);
    context.Database.Write([&](Session& session) {
        session.Run("INSERT INTO sessions (token_hash, player_id, created, expires) VALUES (?, ?, ?, ?)",
                    {hash, playerId, context.Now, answer.Expiration});
        const Rows player = session.Run("UPDATE players SET last_login = ? WHERE id = ? "
                                        "RETURNING display_name, avatar_url",
                                        {context.Now, playerId});
        if (player.Empty())
            throw BackendError(404, Codes::UserNotFound, "No such account");
        answer.DisplayName = player.Text(0, 0);
        answer.AvatarUrl = player.Text(0, 1);
        if (clearFailuresOf)
            session.Run("DELETE FROM sign_in_failures WHERE subject = ?", {accountSubject});
    });
    return answer;
}

void RequireDevice(const std::string& deviceId, const std::string& secret)
{
    Require(!deviceId.empty(), "CustomID missing");
    RequireKey(deviceId, MaxDeviceIdLength, "The device id");
    Require(secret.size() >= MinDeviceSecretLength && secret.size() <= MaxSecretLength,
            fmt::format("The device secret must be {} to {} characters", MinDeviceSecretLength, MaxSecretLength));
    RequireText(secret, MaxSecretLength, "The device secret");
}

void RequirePassword(const std::string& password)
{
    Require(password.size() >= MinPasswordLength && password.size() <= MaxPasswordLength,
            fmt::format("A password has {} to {} characters", MinPasswordLength, MaxPasswordLength));
    RequireText(password, MaxPasswordLength, "The password");
}

struct DeviceLink
{
    std::string PlayerId;
    std::string SecretHash;
};

std::optional<DeviceLink> FindDevice(CallContext& context, const std::string& deviceId)
{
    const Rows rows = context.Database.Read([&](Session& session) {
        return session.Run("SELECT player_id, secret_hash FROM device_links WHERE device_id = ?", {deviceId});
    });
    if (rows.Empty())
        return std::nullopt;
    return DeviceLink{rows.Text(0, 0), rows.Text(0, 1)};
}

// -- The calls -------------------------------------------------------------------------------------------------------

LoginAnswer LoginWithDevice(CallContext& context, const LoginWithDeviceRequest& request)
{
    RequireDevice(request.DeviceId, request.DeviceSecret);
    const Subjects subjects = SubjectsOf(context, "device:" + request.DeviceId);
    const bool failedBefore = CheckAttempts(context, subjects);

    // Hashing and verifying happen outside any transaction: they are the slow part, and hold no lock.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (const std::optional<DeviceLink> link = FindDevice(context, request.DeviceId))
        {
            if (!Secrets::Verify(request.DeviceSecret, link->SecretHash))
                WrongSecret(context, subjects, "This device id belongs to another device");
            return StartSession(context, link->PlayerId, false, failedBefore, subjects.Account);
        }
        if (!request.CreateAccount)
            throw BackendError(404, Codes::UserNotFound, "No account holds this device");

        const std::string hash = Secrets::Hash(request.DeviceSecret, context.Settings.DeviceSecretCost);
        const std::string playerId = Secrets::NewPlayerId();
        const bool made = context.Database.Write([&](Session& session) {
            if (!session.Run("SELECT 1 FROM device_links WHERE device_id = ?", {request.DeviceId}).Empty())
                return false;
            session.Run("INSERT INTO players (id, created, last_login) VALUES (?, ?, ?)",
                        {playerId, context.Now, context.Now});
            session.Run("INSERT INTO device_links (device_id, player_id, secret_hash, linked) VALUES (?, ?, ?, ?)",
                        {request.DeviceId, playerId, hash, context.Now});
            return true;
        });
        if (made)
        {
            ServerLog::Info("New account {} from {}", playerId, context.Request.RemoteAddress);
            return StartSession(context, playerId, true, failedBefore, subjects.Account);
        }
        // Another request made the account for this device first: sign in to it as a known device.
    }
    throw BackendError(409, Codes::BadRequest, "The device is being signed in elsewhere; try again");
}

LoginAnswer LoginWithEmail(CallContext& context, const LoginWithEmailRequest& request)
{
    Require(!request.Email.empty() && !request.Password.empty(), "Credentials Missing");
    RequireEmail(request.Email);
    RequireText(request.Password, MaxPasswordLength, "The password");
    const std::string email = Lower(request.Email);
    const Subjects subjects = SubjectsOf(context, "email:" + email);
    const bool failedBefore = CheckAttempts(context, subjects);

    const Rows rows = context.Database.Read([&](Session& session) {
        return session.Run("SELECT player_id, password_hash FROM password_logins WHERE email = ?", {email});
    });
    const bool known = !rows.Empty();
    const bool matches =
        Secrets::Verify(request.Password, known ? rows.Text(0, 1) : DummyPasswordHash(context.Settings));
    if (!known || !matches)
        WrongSecret(context, subjects, "Invalid e-mail address or password");
    return StartSession(context, rows.Text(0, 0), false, failedBefore, subjects.Account);
}

Empty Logout(CallContext& context, const Empty&)
{
    context.Database.Write(
        [&](Session& session) { session.Run("DELETE FROM sessions WHERE token_hash = ?", {context.TokenHash}); });
    return {};
}

Empty AddUsernamePassword(CallContext& context, const AddUsernamePasswordRequest& request)
{
    Require(!request.Username.empty() && !request.Email.empty() && !request.Password.empty(), "Credentials Missing");
    RequireKey(request.Username, MaxUsernameLength, "The user name");
    RequireEmail(request.Email);
    RequirePassword(request.Password);
    const std::string hash = Secrets::Hash(request.Password, context.Settings.PasswordCost);
    const std::string email = Lower(request.Email);
    context.Database.Write([&](Session& session) {
        if (!session.Run("SELECT 1 FROM password_logins WHERE player_id = ?", {context.PlayerId}).Empty())
            throw BackendError(409, Codes::AccountAlreadyLinked, "This account already has an e-mail and password");
        if (!session.Run("SELECT 1 FROM password_logins WHERE username = ? OR email = ?", {request.Username, email})
                 .Empty())
            throw BackendError(409, Codes::LinkedAccountAlreadyClaimed,
                               "That user name or e-mail address belongs to another account");
        session.Run("INSERT INTO password_logins (player_id, username, email, password_hash) VALUES (?, ?, ?, ?)",
                    {context.PlayerId, request.Username, email, hash});
    });
    return {};
}

Empty LinkDevice(CallContext& context, const LinkDeviceRequest& request)
{
    RequireDevice(request.DeviceId, request.DeviceSecret);
    const Subjects subjects = SubjectsOf(context, "device:" + request.DeviceId);
    CheckAttempts(context, subjects);
    if (const std::optional<DeviceLink> link = FindDevice(context, request.DeviceId))
    {
        // Only who holds the device's secret may move it: an id alone proves nothing.
        if (!Secrets::Verify(request.DeviceSecret, link->SecretHash))
            WrongSecret(context, subjects, "This device id belongs to another device");
        if (link->PlayerId == context.PlayerId)
            return {};
        if (!request.ForceLink)
            throw BackendError(409, Codes::LinkedAccountAlreadyClaimed, "This device belongs to another account");
        const std::int64_t moved = context.Database.Write([&](Session& session) {
            return session
                .Run("UPDATE device_links SET player_id = ?, linked = ? WHERE device_id = ? AND player_id = ?",
                     {context.PlayerId, context.Now, request.DeviceId, link->PlayerId})
                .Changed;
        });
        if (moved != 1)
            throw BackendError(409, Codes::LinkedAccountAlreadyClaimed, "The device moved meanwhile; try again");
        ServerLog::Info("A device moved from account {} to {}", link->PlayerId, context.PlayerId);
        return {};
    }
    const std::string hash = Secrets::Hash(request.DeviceSecret, context.Settings.DeviceSecretCost);
    context.Database.Write([&](Session& session) {
        if (!session.Run("SELECT 1 FROM device_links WHERE device_id = ?", {request.DeviceId}).Empty())
            throw BackendError(409, Codes::LinkedAccountAlreadyClaimed, "This device belongs to another account");
        session.Run("INSERT INTO device_links (device_id, player_id, secret_hash, linked) VALUES (?, ?, ?, ?)",
                    {request.DeviceId, context.PlayerId, hash, context.Now});
    });
    return {};
}

UpdateDisplayNameAnswer UpdateDisplayName(CallContext& context, const UpdateDisplayNameRequest& request)
{
    namespace Names = DisplayNames;
    switch (Names::Check(request.DisplayName))
    {
    case Names::Fault::None: break;
    case Names::Fault::Missing: Refuse("Display name was null or empty");
    case Names::Fault::TooShort:
    case Names::Fault::TooLong:
        Refuse(fmt::format("A display name has {} to {} characters", Names::MinLength, Names::MaxLength));
    case Names::Fault::Unusable: Refuse("A display name may hold no control, format or invisible characters");
    }
    const std::string name(Names::Trimmed(request.DisplayName));
    const std::string key = Names::Key(name);
    context.Database.Write([&](Session& session) {
        // Players are found by their names, so no two share one, whatever their case or the forms of their letters.
        // A name that has no key yet, written by a process from before keys, is compared as it was then.
        const Rows taken = session.Run("SELECT id FROM players WHERE (display_key = ? OR (display_key IS NULL AND "
                                       "lower(display_name) = lower(?))) AND id <> ?",
                                       {key, name, context.PlayerId});
        if (!taken.Empty())
            throw BackendError(409, Codes::InvalidParams, "That display name is taken: choose another");
        session.Run("UPDATE players SET display_name = ?, display_key = ? WHERE id = ?", {name, key, context.PlayerId});
    });
    return {name};
}

Empty UpdateAvatarUrl(CallContext& context, const UpdateAvatarUrlRequest& request)
{
    RequireText(request.ImageUrl, 512, "The avatar address");
    Require(request.ImageUrl.empty() || request.ImageUrl.starts_with("http://") ||
                request.ImageUrl.starts_with("https://"),
            "An avatar address begins http:// or https://");
    context.Database.Write([&](Session& session) {
        session.Run("UPDATE players SET avatar_url = ? WHERE id = ?", {request.ImageUrl, context.PlayerId});
    });
    return {};
}

Empty SendAccountRecoveryEmail(CallContext& context, const SendAccountRecoveryEmailRequest& request)
{
    RequireEmail(request.Email);
    RequireText(request.TitleId, 64, "The title id");
    const std::string email = Lower(request.Email);
    // Each request counts against the address and the e-mail, so that nobody floods an inbox from here.
    const Subjects subjects{"recovery:" + email, "recovery-from:" + context.Request.RemoteAddress};
    CheckAttempts(context, subjects);
    CountFailure(context, subjects);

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
    RequirePassword(request.Password);
    const std::string hash = Secrets::Hash(request.Password, context.Settings.PasswordCost);
    context.Database.Write([&](Session& session) {
        const Rows rows = session.Run("SELECT player_id FROM recovery_tokens WHERE token_hash = ? AND expires > ?",
                                      {Secrets::TokenHash(request.Token), context.Now});
        if (rows.Empty())
            throw BackendError(400, Codes::InvalidTicket, "The recovery code is wrong or has expired");
        const std::string playerId = rows.Text(0, 0);
        session.Run("UPDATE password_logins SET password_hash = ? WHERE player_id = ?", {hash, playerId});
        session.Run("DELETE FROM recovery_tokens WHERE player_id = ?", {playerId});
        session.Run("DELETE FROM sessions WHERE player_id = ?", {playerId});
    });
    return {};
}

GetPlayerProfileAnswer GetPlayerProfile(CallContext& context, const GetPlayerProfileRequest& request)
{
    const bool own = request.PlayerId.empty() || request.PlayerId == context.PlayerId;
    const std::string target = own ? context.PlayerId : request.PlayerId;
    if (!own && !IsPlayerId(target))
        throw BackendError(404, Codes::UserNotFound, "No such player");
    return context.Database.Read([&](Session& session) {
        const Rows player =
            session.Run("SELECT created, last_login, display_name, avatar_url FROM players WHERE id = ?", {target});
        if (player.Empty())
            throw BackendError(404, Codes::UserNotFound, "No such player");
        GetPlayerProfileAnswer answer;
        PlayerProfile& profile = answer.Profile;
        profile.PlayerId = target;
        profile.Created = player.OptionalInteger(0, 0);
        profile.LastLogin = player.OptionalInteger(0, 1);
        profile.DisplayName = player.Text(0, 2);
        profile.AvatarUrl = player.Text(0, 3);
        if (own)
        {
            // A device's id is its owner's business: nobody else sees how an account signs in.
            const Rows devices = session.Run(
                "SELECT device_id FROM device_links WHERE player_id = ? ORDER BY linked, device_id", {target});
            for (std::size_t row = 0; row < devices.Size(); ++row)
                profile.LinkedAccounts.push_back({PlatformAndroidDevice, devices.Text(row, 0), {}});
            const Rows logins = session.Run("SELECT username FROM password_logins WHERE player_id = ?", {target});
            if (!logins.Empty())
                profile.LinkedAccounts.push_back({PlatformUsernamePassword, logins.Text(0, 0), logins.Text(0, 0)});
        }
        return answer;
    });
}
}

void AddAccountCalls(CallTable& calls)
{
    calls.emplace(Calls::LoginWithDevice, Open(&LoginWithDevice));
    calls.emplace(Calls::LoginWithEmail, Open(&LoginWithEmail));
    calls.emplace(Calls::Logout, Signed(&Logout));
    calls.emplace(Calls::AddUsernamePassword, Signed(&AddUsernamePassword));
    calls.emplace(Calls::LinkDevice, Signed(&LinkDevice));
    calls.emplace(Calls::UpdateDisplayName, Signed(&UpdateDisplayName));
    calls.emplace(Calls::UpdateAvatarUrl, Signed(&UpdateAvatarUrl));
    calls.emplace(Calls::SendAccountRecoveryEmail, Open(&SendAccountRecoveryEmail));
    calls.emplace(Calls::ResetPassword, Open(&ResetPassword));
    calls.emplace(Calls::GetPlayerProfile, Signed(&GetPlayerProfile));
}
}
