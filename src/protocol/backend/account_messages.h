#pragma once

#include "protocol/backend/common_messages.h"

/// The records of the calls that sign in and keep an account.
namespace Crovask::Protocol::Backend
{
/// The provider numbers of `LinkedAccount::Platform`.
inline constexpr int PlatformUsernamePassword = 1;
inline constexpr int PlatformCustom = 2;
inline constexpr int PlatformAndroidDevice = 11;

/// Signs in with a device: its id names the device and is no secret; its secret proves it. An unknown id makes a new
/// account when `CreateAccount` is set, holding the device with the secret given. A known id with another secret is
/// refused with 1003, as a wrong password is.
struct LoginWithDeviceRequest
{
    void Describe(Archive& archive);

    std::string DeviceId;
    std::string DeviceSecret;
    bool CreateAccount = true;
};

struct LoginWithEmailRequest
{
    void Describe(Archive& archive);

    std::string Email;
    std::string Password;
};

/// The answer of both sign-ins.
struct LoginAnswer
{
    void Describe(Archive& archive);

    std::string PlayerId;
    bool NewlyCreated = false;
    /// 256 random bits, Base64url: the bearer token of later calls. The server keeps only its hash.
    std::string SessionTicket;
    std::int64_t Expiration = 0;
    std::string DisplayName;
    std::string AvatarUrl;
};

/// Adds a user name, e-mail and password to the signed-in account, which may then sign in by e-mail.
struct AddUsernamePasswordRequest
{
    void Describe(Archive& archive);

    std::string Username;
    std::string Email;
    std::string Password;
};

/// Adds a device to the signed-in account, proven by its secret. A device held by another account is refused with 1012
/// unless `ForceLink`, which moves it here (the other account keeps its other ways in).
struct LinkDeviceRequest
{
    void Describe(Archive& archive);

    std::string DeviceId;
    std::string DeviceSecret;
    bool ForceLink = false;
};

struct UpdateDisplayNameRequest
{
    void Describe(Archive& archive);

    std::string DisplayName;
};

struct UpdateDisplayNameAnswer
{
    void Describe(Archive& archive);

    std::string DisplayName;
};

struct UpdateAvatarUrlRequest
{
    void Describe(Archive& archive);

    std::string ImageUrl;
};

/// Mails a recovery code to the address, when an account has it. It answers the same either way, so it tells nobody
/// which addresses have accounts.
struct SendAccountRecoveryEmailRequest
{
    void Describe(Archive& archive);

    std::string Email;
    std::string TitleId;
};

/// Sets a new password with the code of a recovery mail; every session of the account ends.
struct ResetPasswordRequest
{
    void Describe(Archive& archive);

    std::string Token;
    std::string Password;
};

/// Empty `PlayerId` is the signed-in player, with his linked accounts; another id gives that player's public profile.
struct GetPlayerProfileRequest
{
    void Describe(Archive& archive);

    std::string PlayerId;
};

struct GetPlayerProfileAnswer
{
    void Describe(Archive& archive);

    PlayerProfile Profile;
};
}
