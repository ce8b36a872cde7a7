#include "protocol/backend/display_names.h"
#include "runtime/text.h"
#include "server/backend/calls.h"
#include "server/backend/hash_pool.h"
#include "server/backend/mailer.h"
#include "server/backend/secrets.h"
#include "server/backend/sign_in_attempts.h"
#include "server/transport/server_log.h"
#include "server/transport/share_key.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <optional>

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

/// Hashing an unknown e-mail's attempt as long as a known one's, so that the time of the answer tells nothing.
const std::string& DummyPasswordHash(CallContext& context)
{
    static std::once_flag once;
    static std::string hash;
    // Once a process, on the caller's own thread: it holds no place of the pool's, which every caller would else
    // need two of.
    std::call_once(once, [&] { hash = Secrets::Hash(Secrets::NewToken(), context.Settings.PasswordCost); });
    return hash;
}

/// The hash of a new secret, to be kept: made in a place for new secrets, which a flood of guesses cannot take.
std::string NewHash(CallContext& context, std::string_view secret, Secrets::Cost cost)
{
    HashPool::Place place = context.Hashes.Take(ShareKey(context.Request.RemoteAddress), HashPool::Standing::New);
    return context.Hashes.Hash(place, secret, cost);
}

/// A new session for the player: its token goes to the client, its hash into the table.
LoginAnswer StartSession(CallContext& context, const std::string& playerId, bool newlyCreated,
                         const SignInAttempt* attempt)
{
    LoginAnswer answer{.PlayerId = playerId, .NewlyCreated = newlyCreated, .SessionTicket = Secrets::NewToken()};
    answer.Expiration = context.Now + Milliseconds(context.Settings.SessionLifetime);
    const std::string hash = Secrets::TokenHash(answer.SessionTicket);
    // Sign-ins come many at once: they share a commit, and each answer still waits until its session is on disk.
    Store::Database::Promise none;
    context.Database.WriteShared(attempt ? attempt->Closing() : none, [&](Session& session) {
        session.Run("INSERT INTO sessions (token_hash, player_id, created, expires) VALUES (?, ?, ?, ?)",
                    {hash, playerId, context.Now, answer.Expiration});
        const Rows player = session.Run("UPDATE players SET last_login = ? WHERE id = ? "
                                        "RETURNING display_name, avatar_url",
                                        {context.Now, playerId});
        if (player.Empty())
            throw BackendError(404, Codes::UserNotFound, "No such account");
        answer.DisplayName = player.Text(0, 0);
        answer.AvatarUrl = player.Text(0, 1);
        if (attempt)
            attempt->Succeeded(session);
        // From now on the account's owner signs in from here whatever strangers try elsewhere.
        RememberAddress(context, session, playerId);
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

struct DeviceLink
{
    std::string PlayerId;
    std::string SecretHash;
};

std::optional<DeviceLink> FindDevice(Session& session, const std::string& deviceId)
{
    const Rows rows = session.Run("SELECT player_id, secret_hash FROM device_links WHERE device_id = ?", {deviceId});
    if (rows.Empty())
        return std::nullopt;
    return DeviceLink{rows.Text(0, 0), rows.Text(0, 1)};
}

/// An attempt on the device's account, counted in the transaction that finds the device; nothing is counted for a
/// device that no account holds, and `link` is then empty.
SignInAttempt DeviceAttempt(CallContext& context, const std::string& deviceId, std::optional<DeviceLink>& link)
{
    return SignInAttempt(context, "device:" + deviceId, SignInAttempt::Secret::Device,
                         [&](Session& session) -> std::optional<std::string> {
                             link = FindDevice(session, deviceId);
                             return link ? std::optional(link->PlayerId) : std::nullopt;
                         });
}

// -- The calls -------------------------------------------------------------------------------------------------------

LoginAnswer LoginWithDevice(CallContext& context, const LoginWithDeviceRequest& request)
{
    RequireDevice(request.DeviceId, request.DeviceSecret);

    // Hashing and verifying happen outside any transaction: they are the slow part, and hold no lock.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        std::optional<DeviceLink> link;
        SignInAttempt signIn = DeviceAttempt(context, request.DeviceId, link);
        if (link)
        {
            if (!signIn.Verify(request.DeviceSecret, link->SecretHash))
                signIn.Wrong("This device id belongs to another device");
            return StartSession(context, link->PlayerId, false, &signIn);
        }
        if (!request.CreateAccount)
            throw BackendError(404, Codes::UserNotFound, "No account holds this device");

        context.Database.WriteCommitted([&](Session& session) {
            Charge(context, session, "accounts-from:" + ShareKey(context.Request.RemoteAddress),
                   context.Settings.AccountsPerAddress);
        });
        const std::string hash = NewHash(context, request.DeviceSecret, context.Settings.DeviceSecretCost);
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
            return StartSession(context, playerId, true, nullptr);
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
    const std::string email = AsciiLower(request.Email);
    Rows rows;
    SignInAttempt signIn(context, "email:" + email, SignInAttempt::Secret::Password,
                         [&](Session& session) -> std::optional<std::string> {
                             rows = session.Run("SELECT player_id, password_hash FROM password_logins WHERE email = ?",
                                                {email});
                             return rows.Empty() ? std::string() : rows.Text(0, 0);
                         });
    const bool known = !rows.Empty();
    const bool matches = signIn.Verify(request.Password, known ? rows.Text(0, 1) : DummyPasswordHash(context));
    if (!known || !matches)
        signIn.Wrong("Invalid e-mail address or password");
    return StartSession(context, rows.Text(0, 0), false, &signIn);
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
    RequireRule(Rules::PasswordFault(request.Password));
    const std::string email = AsciiLower(request.Email);
    // What can be known without a hash is known first: a caller's own account, and a user name, which is no secret.
    context.Database.Read([&](Session& session) {
        if (!session.Run("SELECT 1 FROM password_logins WHERE player_id = ?", {context.PlayerId}).Empty())
            throw BackendError(409, Codes::AccountAlreadyLinked, "This account already has an e-mail and password");
        if (!session.Run("SELECT 1 FROM password_logins WHERE username = ?", {request.Username}).Empty())
            throw BackendError(409, Codes::LinkedAccountAlreadyClaimed, "That user name belongs to another account");
        // The game registers a player under his own id, which friend lists and leaderboards show to anyone.
        if (!session.Run("SELECT 1 FROM players WHERE id = upper(?) AND id <> ?", {request.Username, context.PlayerId})
                 .Empty())
            throw BackendError(409, Codes::LinkedAccountAlreadyClaimed, "That user name is another player's id");
    });
    ChargeMail(context, email);

    // Whether the address has an account already is told only to the address: the caller hears the same, after the
    // same work, either way.
    const std::string hash = NewHash(context, request.Password, context.Settings.PasswordCost);
    const bool linked = context.Database.Write([&](Session& session) {
        if (!session.Run("SELECT 1 FROM password_logins WHERE email = ?", {email}).Empty())
            return false;
        if (!session
                 .Run("SELECT 1 FROM password_logins WHERE player_id = ? OR username = ?",
                      {context.PlayerId, request.Username})
                 .Empty())
            throw BackendError(409, Codes::AccountAlreadyLinked, "This account was given an e-mail meanwhile");
        session.Run("INSERT INTO password_logins (player_id, username, email, password_hash) VALUES (?, ?, ?, ?)",
                    {context.PlayerId, request.Username, email, hash});
        return true;
    });
    if (linked)
        context.Mail.Send(email, "Your Crovask account",
                          "This address now signs in to a Crovask account, with the password chosen in the game.\n\n"
                          "If you did not ask for this, write to the server's operator.\n");
    else
        context.Mail.Send(email, "Your Crovask account",
                          "Someone, perhaps you, asked in the game to sign in to a new Crovask account with this "
                          "address. It has an account already, so nothing was changed.\n\nIf it was you, sign in "
                          "with the address and its password, or ask the game's sign-in form for a recovery code "
                          "if you have forgotten the password. If it was not, you need do nothing.\n");
    return {};
}

Empty LinkDevice(CallContext& context, const LinkDeviceRequest& request)
{
    RequireDevice(request.DeviceId, request.DeviceSecret);
    std::optional<DeviceLink> link;
    SignInAttempt signIn = DeviceAttempt(context, request.DeviceId, link);
    if (link)
    {
        // Only who holds the device's secret may move it: an id alone proves nothing.
        if (!signIn.Verify(request.DeviceSecret, link->SecretHash))
            signIn.Wrong("This device id belongs to another device");
        context.Database.WriteShared(signIn.Closing(), [&](Session& session) { signIn.Succeeded(session); });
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
    const std::string hash = NewHash(context, request.DeviceSecret, context.Settings.DeviceSecretCost);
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
    const std::string name = Names::Kept(request.DisplayName);
    const std::string key = Names::Key(name);
    const std::string skeleton = Names::Skeleton(name);
    context.Database.Write([&](Session& session) {
        // Players are found by their names, so no two share one, whatever their case, the forms of their letters, or
        // letters of other scripts that look the same. A name that has no key yet, written by a process from before
        // keys, is compared as it was then.
        const Rows taken = session.Run("SELECT id FROM players WHERE (display_key = ? OR display_skeleton = ? OR "
                                       "(display_key IS NULL AND lower(display_name) = lower(?))) AND id <> ?",
                                       {key, skeleton.empty() ? key : skeleton, name, context.PlayerId});
        if (!taken.Empty())
            throw BackendError(409, Codes::InvalidParams, "That display name is taken: choose another");
        session.Run("UPDATE players SET display_name = ?, display_key = ?, display_skeleton = ? WHERE id = ?",
                    {name, key, skeleton, context.PlayerId});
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
    calls.Register<Api::LoginWithDevice>(&LoginWithDevice);
    calls.Register<Api::LoginWithEmail>(&LoginWithEmail);
    calls.Register<Api::Logout>(&Logout);
    calls.Register<Api::AddUsernamePassword>(&AddUsernamePassword);
    calls.Register<Api::LinkDevice>(&LinkDevice);
    calls.Register<Api::UpdateDisplayName>(&UpdateDisplayName);
    calls.Register<Api::UpdateAvatarUrl>(&UpdateAvatarUrl);
    calls.Register<Api::GetPlayerProfile>(&GetPlayerProfile);
}
}
