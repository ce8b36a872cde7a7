#include "runtime/base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace Crovask
{
namespace
{
// OpenSSL's calls take an int length; longer texts go through in pieces of whole groups.
constexpr std::size_t BytesAPiece = 3U << 20;
constexpr std::size_t LettersAPiece = BytesAPiece / 3 * 4;

bool IsLetter(char letter)
{
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') || (letter >= '0' && letter <= '9') ||
           letter == '+' || letter == '/';
}
}

std::string ToBase64(std::span<const std::uint8_t> bytes)
{
    // One more for the terminating zero that OpenSSL writes.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    std::size_t written = 0;
    for (std::size_t start = 0; start < bytes.size(); start += BytesAPiece)
    {
        const std::span<const std::uint8_t> piece = bytes.subspan(start, std::min(BytesAPiece, bytes.size() - start));
        written += static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + written),
                                                            piece.data(), static_cast<int>(piece.size())));
    }
    text.resize(written);
    return text;
}

std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text)
{
    // OpenSSL's decoder skips white space around the text and reads '=' anywhere as zero bits; padded Base64 has
    // neither, so the text is checked here first.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && text.size() > padding && text[text.size() - 1 - padding] == '=')
        ++padding;
    if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), IsLetter))
        return std::nullopt;

    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    std::size_t written = 0;
    for (std::size_t start = 0; start < text.size(); start += LettersAPiece)
    {
        const std::string_view piece = text.substr(start, LettersAPiece);
        const int count = EVP_DecodeBlock(bytes.data() + written, reinterpret_cast<const unsigned char*>(piece.data()),
                                          static_cast<int>(piece.size()));
        if (count < 0)
            return std::nullopt;
        written += static_cast<std::size_t>(count);
    }
    // The decoder counts the padding as bytes of zeros.
    bytes.resize(written - padding);
    return bytes;
}
}
