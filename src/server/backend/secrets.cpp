/*
 * Makes random tokens and ids, hashes and checks passwords and tokens, and compares texts, mostly
 * through libsodium. Hash writes an Argon2id string that carries its own cost and salt, so Verify
 * needs nothing but that string and the secret. Verify first tries the calling thread's arena:
 * TakeApart splits the string, VerifyInArena computes the hash again and compares. An empty
 * optional along that path means "not decided here" and hands the string to libsodium, while false
 * means a wrong secret.
 */
#include "server/backend/secrets.h"

#include "server/backend/argon2id.h"
#include "server/backend/check_arena.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace Crovask::Server::Backend::Secrets
{
namespace
{
void Initialise()
{
    // A throw leaves the once_flag unset, so the next caller tries again. sodium_init answers 1
    // when the library is already running, so only a negative result is a failure.
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium cannot start");
    });
}

/// An Argon2id string in the one form that Hash writes, `$argon2id$v=19$m=M,t=T,p=1$SALT$HASH` with salt and hash in
/// Base64 without padding, taken apart.
struct HashedText
{
    std::uint32_t MemoryKiB = 0;
    std::uint32_t Passes = 0;
    std::array<std::uint8_t, 64> Salt{};
    // Salt and Hash have fixed room; only the first SaltBytes and HashBytes of them count.
    std::size_t SaltBytes = 0;
    std::array<std::uint8_t, 64> Hash{};
    std::size_t HashBytes = 0;
};

// `size` must not pass 64, for which the buffer has room: 86 digits and the closing NUL.
std::string Base64(const std::uint8_t* bytes, std::size_t size)
{
    std::array<char, sodium_base64_ENCODED_LEN(64, sodium_base64_VARIANT_ORIGINAL_NO_PADDING)> text{};
    sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    return text.data();
}

/// The parts of `text` if it is in that form exactly, with lengths within what both libraries take alike; otherwise
/// none, and libsodium alone judges it.
std::optional<HashedText> TakeApart(std::string_view text)
{
    constexpr std::string_view Start = "$argon2id$v=19$m=";
    if (text.size() >= crypto_pwhash_STRBYTES || !text.starts_with(Start))
        return std::nullopt;
    HashedText parts;
    const char* at = text.data() + Start.size();
    const char* const end = text.data() + text.size();
    // Reads one decimal number and the text that must follow it, moving `at` only when both fit.
    // From "19456,t=2,p=1$" the first call takes 19456 and leaves `at` on the 2. A number too
    // large for 32 bits fails in from_chars.
    const auto number = [&](std::uint32_t& value, std::string_view after) {
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || !std::string_view(next, end).starts_with(after))
            return false;
        at = next + after.size();
        return true;
    };
    // Decodes up to `after`, or to the end when it is not found. The decoder stops quietly at a
    // character outside the alphabet, so `used` must have reached `stop`.
    const auto base64 = [&](std::array<std::uint8_t, 64>& bytes, std::size_t& size, char after) {
        const char* stop = std::find(at, end, after);
        const char* used = nullptr;
        if (sodium_base642bin(bytes.data(), bytes.size(), at, static_cast<std::size_t>(stop - at), nullptr, &size,
                              &used, sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0 ||
            used != stop)
            return false;
        at = stop == end ? end : stop + 1;
        return true;
    };
    if (!number(parts.MemoryKiB, ",t=") || !number(parts.Passes, ",p=1$") ||
        !base64(parts.Salt, parts.SaltBytes, '$') || !base64(parts.Hash, parts.HashBytes, '\0') || at != end)
        return std::nullopt;
    // Argon2 needs at least 8 KiB for its single lane and one pass.
    if (parts.SaltBytes < 8 || parts.HashBytes < 16 || parts.MemoryKiB < 8 || parts.Passes < 1)
        return std::nullopt;
    // Only the form Hash writes: no leading zeros, no stray bits in the last Base64 digit.
    const std::string again =
        std::string(Start) + std::to_string(parts.MemoryKiB) + ",t=" + std::to_string(parts.Passes) + ",p=1$" +
        Base64(parts.Salt.data(), parts.SaltBytes) + "$" + Base64(parts.Hash.data(), parts.HashBytes);
    // "m=019456" parses as 19456 but is written back without the zero, so it differs here and is
    // left to libsodium.
    if (again != text)
        return std::nullopt;
    return parts;
}

/// Whether `secret` matches, hashed in this thread's arena: none when the string is not in Hash's form, its cost needs
/// more memory than the arena holds, or the arena cannot be had, for libsodium to answer as before.
std::optional<bool> VerifyInArena(std::string_view secret, const std::string& hashed)
{
    const std::optional<HashedText> parts = TakeApart(hashed);
    CheckArena* arena = CheckArena::ForThisThread();
    if (!parts || arena == nullptr)
        return std::nullopt;
    // Argon2 counts memory in blocks of 1 KiB, so 19456 KiB are 19456 blocks.
    const std::size_t blocks = parts->MemoryKiB;
    std::uint8_t* memory = arena->Take(blocks * sizeof(Argon2id::Block));
    if (memory == nullptr)
        return std::nullopt;
    std::array<std::uint8_t, 64> hash{};
    const bool done =
        Argon2id::Hash({.Secret = {reinterpret_cast<const std::uint8_t*>(secret.data()), secret.size()},
                        .Salt = {parts->Salt.data(), parts->SaltBytes},
                        .Passes = parts->Passes,
                        .MemoryKiB = parts->MemoryKiB},
                       {hash.data(), parts->HashBytes}, {reinterpret_cast<Argon2id::Block*>(memory), blocks});
    // The result lies in `hash`, outside the arena, so the memory goes back before the comparison,
    // whether or not the hashing succeeded.
    arena->GiveBack(memory);
    const bool matches = done && sodium_memcmp(hash.data(), parts->Hash.data(), parts->HashBytes) == 0;
    sodium_memzero(hash.data(), hash.size());
    // A hash that could not be computed says nothing about the secret, so it must not come out as
    // false.
    if (!done)
        return std::nullopt;
    return matches;
}
}

std::string Hash(std::string_view secret, Cost cost)
{
    Initialise();
    std::array<char, crypto_pwhash_STRBYTES> hashed{};
    if (crypto_pwhash_str_alg(hashed.data(), secret.data(), secret.size(), cost.Operations, cost.MemoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a secret");
    return hashed.data();
}

bool Verify(std::string_view secret, const std::string& hashed)
{
    Initialise();
    // Tests whether there is an answer, not what it is: a false from the arena is returned as
    // final.
    if (const std::optional<bool> matches = VerifyInArena(secret, hashed))
        return *matches;
    return crypto_pwhash_str_verify(hashed.c_str(), secret.data(), secret.size()) == 0;
}

std::string NewToken()
{
    Initialise();
    std::array<unsigned char, 32> bits{};
    randombytes_buf(bits.data(), bits.size());
    std::array<char, sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)> text{};
    sodium_bin2base64(text.data(), text.size(), bits.data(), bits.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // The raw bits are wiped once encoded; 32 bytes give a token of 43 characters.
    sodium_memzero(bits.data(), bits.size());
    return text.data();
}

std::string NewPlayerId()
{
    Initialise();
    std::array<unsigned char, 8> bits{};
    randombytes_buf(bits.data(), bits.size());
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string id;
    for (const unsigned char byte : bits)
    {
        // High half first: byte 0xAF becomes "AF".
        id += digits[byte >> 4];
        id += digits[byte & 15];
    }
    return id;
}

std::string TokenHash(std::string_view token)
{
    Initialise();
    std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
    crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(token.data()), token.size());
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> text{};
    sodium_bin2hex(text.data(), text.size(), hash.data(), hash.size());
    return text.data();
}

bool SameText(std::string_view a, std::string_view b)
{
    // sodium_memcmp takes one length for both sides, so unequal sizes must be settled before it
    // reads.
    if (a.size() != b.size())
        return false;
    // An empty view may hold a null pointer, so two empty texts are equal without a call.
    return a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}
}
