/*
 * Names the fields of each account record for the archive, as strings apart from the C++ members,
 * so renaming a member leaves the format alone while changing a string breaks agreement with the
 * other side.
 */
#include "protocol/backend/account_messages.h"

namespace Crovask::Protocol::Backend
{
void LoginWithDeviceRequest::Describe(Archive& archive)
{
    archive.Member("DeviceId", DeviceId);
    archive.Member("DeviceSecret", DeviceSecret);
    archive.Member("CreateAccount", CreateAccount);
}

void LoginWithEmailRequest::Describe(Archive& archive)
{
    archive.Member("Email", Email);
    archive.Member("Password", Password);
}

// SessionTicket is archived in plain form with the rest, so an archived answer must be kept out of
// logs.
void LoginAnswer::Describe(Archive& archive)
{
    archive.Member("PlayerId", PlayerId);
    archive.Member("NewlyCreated", NewlyCreated);
    archive.Member("SessionTicket", SessionTicket);
    archive.Member("Expiration", Expiration);
    archive.Member("DisplayName", DisplayName);
    archive.Member("AvatarUrl", AvatarUrl);
}

void AddUsernamePasswordRequest::Describe(Archive& archive)
{
    archive.Member("Username", Username);
    archive.Member("Email", Email);
    archive.Member("Password", Password);
}

void LinkDeviceRequest::Describe(Archive& archive)
{
    archive.Member("DeviceId", DeviceId);
    archive.Member("DeviceSecret", DeviceSecret);
    archive.Member("ForceLink", ForceLink);
}

void UpdateDisplayNameRequest::Describe(Archive& archive)
{
    archive.Member("DisplayName", DisplayName);
}

// Carries the name back, so that a caller can show the one answered instead of the one it asked
// for.
void UpdateDisplayNameAnswer::Describe(Archive& archive)
{
    archive.Member("DisplayName", DisplayName);
}

void UpdateAvatarUrlRequest::Describe(Archive& archive)
{
    archive.Member("ImageUrl", ImageUrl);
}

void SendAccountRecoveryEmailRequest::Describe(Archive& archive)
{
    archive.Member("Email", Email);
    archive.Member("TitleId", TitleId);
}

// No e-mail or player id goes along, so the token alone must lead to the account.
void ResetPasswordRequest::Describe(Archive& archive)
{
    archive.Member("Token", Token);
    archive.Member("Password", Password);
}

void GetPlayerProfileRequest::Describe(Archive& archive)
{
    archive.Member("PlayerId", PlayerId);
}

void GetPlayerProfileAnswer::Describe(Archive& archive)
{
    archive.Member("Profile", Profile);
}
}
