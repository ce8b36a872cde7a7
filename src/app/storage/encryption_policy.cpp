/*
 * Encrypts text with AES through OpenSSL and carries it as Base64. Encrypt puts the random vector
 * in front of the cipher text, and Decrypt takes it from there to start the cipher, so a reader
 * needs only the text and the key. Both check their arguments first and share one cipher routine.
 */
#include "app/storage/encryption_policy.h"

#include "runtime/base64.h"
#include "runtime/error.h"

#include <QRandomGenerator>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace Crovask::App
{
namespace
{
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t KeyLength = 32;
constexpr std::size_t BlockLength = 16;

// OpenSSL takes these values as its direction flag, where 0 decrypts and 1 encrypts, so their
// order matters.
enum Direction
{
    Decrypting,
    Encrypting
};

void CheckArguments(const std::string& data, const std::string& key)
{
    Require(!data.empty(), "data cannot be empty");
    Require(key.size() == KeyLength, "{0} must be length of {1}", "key", KeyLength);
}

Bytes RunCipher(Direction direction, std::span<const std::uint8_t> input, const std::string& key,
                const std::uint8_t* vector)
{
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const Bytes keyBytes(key.begin(), key.end());
    // Padding adds 1 to 16 bytes: 16 bytes of text become 32, and 20 also become 32. One spare
    // block is therefore enough.
    Bytes output(input.size() + BlockLength);
    int body = 0;
    int tail = 0;
    Require(EVP_CipherInit(cipher.get(), EVP_aes_256_cbc(), keyBytes.data(), vector, direction) &&
                EVP_CipherUpdate(cipher.get(), output.data(), &body, input.data(), static_cast<int>(input.size())) &&
                EVP_CipherFinal(cipher.get(), output.data() + body, &tail),
            "data does not fit the key");
    // The true length is known only after the final step; decrypting drops the padding and so
    // gives less than it was fed.
    output.resize(body + tail);
    return output;
}
}

std::string AES::GenerateKey() const
{
    constexpr std::string_view Alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&*+-=?@";
    std::string key(KeyLength, ' ');
    std::ranges::generate(key, [&] { return Alphabet[QRandomGenerator::system()->bounded(int{Alphabet.size()})]; });
    return key;
}

std::string AES::Encrypt(const std::string& data, const std::string& key) const
{
    CheckArguments(data, key);
    Bytes message(BlockLength);
    std::ranges::generate(message, [] { return QRandomGenerator::system()->bounded(256); });
    const Bytes cipherText = RunCipher(Encrypting, Bytes(data.begin(), data.end()), key, message.data());
    message.insert(message.end(), cipherText.begin(), cipherText.end());
    return ToBase64(message);
}

std::string AES::Decrypt(const std::string& data, const std::string& key) const
{
    CheckArguments(data, key);
    // Text that is not Base64 becomes an empty message and fails the next check, as does a vector
    // with nothing after it.
    const Bytes message = FromBase64(data).value_or(Bytes());
    Require(message.size() > BlockLength, "data is not an encrypted text");
    const Bytes plain = RunCipher(Decrypting, std::span(message).subspan(BlockLength), key, message.data());
    return {plain.begin(), plain.end()};
}
}
