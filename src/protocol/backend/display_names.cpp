#include "protocol/backend/display_names.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace Crovask::Protocol::Backend::DisplayNames
{
namespace
{
bool IsUsable(UChar32 c)
{
    if (c == U' ')
        return true;
    switch (u_charType(c))
    {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_SPACE_SEPARATOR: return false;
    default:
        // Fillers and other characters that show as nothing, but the variation selectors that pick an emoji's look.
        return !u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
               u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR);
    }
}

const icu::Normalizer2* Instance(const icu::Normalizer2* (*get)(UErrorCode&))
{
    UErrorCode error = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = get(error);
    return U_SUCCESS(error) ? normalizer : nullptr;
}

std::string Normalised(std::string_view name, const icu::Normalizer2* (*get)(UErrorCode&))
{
    const icu::Normalizer2* normalizer = Instance(get);
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<std::int32_t>(name.size())));
    UErrorCode error = U_ZERO_ERROR;
    const icu::UnicodeString normal = normalizer ? normalizer->normalize(text, error) : text;
    std::string utf8;
    (U_SUCCESS(error) ? normal : text).toUTF8String(utf8);
    return utf8;
}
}

std::string_view Trimmed(std::string_view name)
{
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

Fault Check(std::string_view name)
{
    name = Trimmed(name);
    if (name.empty())
        return Fault::Missing;
    if (name.size() > MaxBytes)
        return Fault::TooLong;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
    const auto size = static_cast<std::int32_t>(name.size());
    for (std::int32_t at = 0; at < size;)
    {
        UChar32 c = 0;
        U8_NEXT(bytes, at, size, c);
        if (c < 0 || !IsUsable(c))
            return Fault::Unusable;
    }
    const std::string composed = Normalised(name, &icu::Normalizer2::getNFCInstance);
    const auto length = static_cast<std::size_t>(icu::UnicodeString::fromUTF8(composed).countChar32());
    if (length < MinLength)
        return Fault::TooShort;
    if (length > MaxLength)
        return Fault::TooLong;
    return Fault::None;
}

std::string Key(std::string_view name)
{
    return Normalised(Trimmed(name), &icu::Normalizer2::getNFKCCasefoldInstance);
}
}
