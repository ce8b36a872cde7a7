#include "server/backend/secrets.h"

#include <sodium.h>

#include <array>
#include <mutex>
#include <stdexcept>

namespace Crovask::Server::Backend::Secrets
{
namespace
{
void Initialise()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium cannot start");
    });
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
    return crypto_pwhash_str_verify(hashed.c_str(), secret.data(), secret.size()) == 0;
}

std::string NewToken()
{
    Initialise();
    std::array<unsigned char, 32> bits{};
    randombytes_buf(bits.data(), bits.size());
    std::array<char, sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)> text{};
    sodium_bin2base64(text.data(), text.size(), bits.data(), bits.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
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
    if (a.size() != b.size())
        return false;
    return a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}
}
