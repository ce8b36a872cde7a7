#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Crovask::App
{
class IStorage;
}

namespace Crovask::LiveOps
{
/// The custom id stored after an e-mail sign-in: the device id, linked to that account, with which every later start
/// signs in. It is a name, not a proof: the device secret is that.
class Credentials
{
public:
    static constexpr const char* CUSTOM_ID_FILENAME = "liveops_custom_id";

    explicit Credentials(App::IStorage& storage) : _storage(storage) {}

    /// Nothing when none is stored, or when what is stored cannot be read (it is then set aside, not lost).
    std::optional<std::string> CustomID();
    bool HasCredentialsSaved() { return CustomID().has_value(); }
    void SaveNewCustomID(const std::string& customId);
    void ClearSavedCredentials();

private:
    App::IStorage& _storage;
    std::string _cachedCustomId;
};

/// A GUID made for this install, from which the device id is derived when the platform has no user of its own.
class LiveOpsGUID
{
public:
    static constexpr const char* FILENAME = "saved_guid";
    static constexpr const char* KEYNAME = "guid";

    explicit LiveOpsGUID(App::IStorage& storage) : _storage(storage) {}

    /// The stored one, or a new one.
    std::string GetGUID();
    std::string GenerateNewGUID();

    /// The stored one, without making one; for the debug window.
    static std::optional<std::string> Stored(const App::IStorage& storage);

private:
    App::IStorage& _storage;
};

/// The secret with which this install proves its device id: 256 random bits, made at the first sign-in and kept in
/// the data folder where only the player's own user may read it. It never leaves the game but to sign in or link.
class DeviceSecret
{
public:
    static constexpr const char* FILENAME = "liveops_device_secret";

    explicit DeviceSecret(App::IStorage& storage) : _storage(storage) {}

    /// The stored secret, or a new one. Empty only when a new one cannot be stored.
    std::string Get();

private:
    App::IStorage& _storage;
};

struct LiveOpsUtils
{
    /// Over the text's UTF-16 code units: 5381, then times 33 plus each unit, modulo 2^64.
    static std::uint64_t zvHashString64(std::string_view text);

    /// "ANDROID_" and the hash in base 32, lowest digits first, over an alphabet without I, O, 0 and 1. This is the
    /// device id's name on every platform; it proves nothing.
    static std::string GetNameAnonymized(std::string_view firstPartyId);

    /// The name that the others in a room see of a player who has chosen none: the platform's name and four
    /// upper-case hexadecimal digits (0000 to FFFE) drawn from `installationId`, so the same at every start and on
    /// every server. The id is hashed, so the name tells nothing of it.
    static std::string DrawnName(std::string_view platformName, std::string_view installationId);

    /// For the debug window: the first four characters and an ellipsis.
    static std::string Masked(std::string_view text);
};

/// Moves a storage file that cannot be read out of the way, under a name that says so, so that nothing of it is lost
/// and the game goes on as if it were not there.
void SetAsideUnreadable(App::IStorage& storage, const std::string& name);
}
