#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Hashing and making the secrets that the backend keeps. Nothing here logs.
namespace Crovask::Server::Backend::Secrets
{
/// How much work and memory one Argon2id hash takes.
struct Cost
{
    unsigned long long Operations;
    std::size_t MemoryBytes;
};

/// Passwords, which people choose and so may be guessed: 2 passes over 19 MiB.
inline constexpr Cost PasswordCost{2, 19U * 1024 * 1024};
/// Device secrets, 256 random bits that no one guesses: 1 pass over 1 MiB, so that a sign-in is cheap.
inline constexpr Cost DeviceSecretCost{1, 1024U * 1024};

/// The Argon2id string of `secret` with a salt of its own: algorithm, cost, salt and hash, as one text.
std::string Hash(std::string_view secret, Cost cost);
/// Whether `secret` matches the Argon2id string; the comparison takes the same time wherever they differ.
bool Verify(std::string_view secret, const std::string& hashed);

/// 256 random bits as Base64url without padding: session tokens, recovery codes.
std::string NewToken();
/// A player id: 64 random bits as 16 upper-case hexadecimal digits.
std::string NewPlayerId();
/// The hash under which a token is stored and looked up (SHA-256, hexadecimal). Tokens are random, so a fast hash
/// suffices: whoever reads the table cannot turn it back into tokens.
std::string TokenHash(std::string_view token);
/// Whether two texts are equal, taking the same time wherever they differ.
bool SameText(std::string_view a, std::string_view b);
}
