#pragma once

#include <string>

namespace Crovask::App
{
/// A way to keep stored text from being read. The game's own files are all plain.
class IEncryptionPolicy
{
public:
    virtual ~IEncryptionPolicy() = default;

    virtual std::string GenerateKey() const = 0;
    virtual std::string Encrypt(const std::string& data, const std::string& key) const = 0;
    virtual std::string Decrypt(const std::string& data, const std::string& key) const = 0;
};

class NullEncryption final : public IEncryptionPolicy
{
public:
    std::string GenerateKey() const override { return {}; }
    std::string Encrypt(const std::string& data, const std::string&) const override { return data; }
    std::string Decrypt(const std::string& data, const std::string&) const override { return data; }
};

/// AES-256 in CBC mode under a key of 32 characters. The result is Base64 of a fresh vector and then the cipher text.
class AES final : public IEncryptionPolicy
{
public:
    std::string GenerateKey() const override;
    std::string Encrypt(const std::string& data, const std::string& key) const override;
    std::string Decrypt(const std::string& data, const std::string& key) const override;
};
}
