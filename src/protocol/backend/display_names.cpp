/*
 * Judges display names and derives the forms by which two names are compared. Check and Key both
 * start from Kept, so extra spaces count neither for the limits nor for equality. Skeleton builds
 * on Key and gives names that look alike the same text. When ICU fails, Normalised hands back its
 * input and Skeleton an empty string, so an empty skeleton means "unknown" and two of them are no
 * match.
 */
#include "protocol/backend/display_names.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/utf8.h>

#include <memory>

namespace Crovask::Protocol::Backend::DisplayNames
{
namespace
{
/// Shown as a blank, though neither a space nor ignorable.
bool ShowsBlank(UChar32 c)
{
    switch (c)
    {
    case 0x2800: // the blank Braille pattern
    case 0x3164: // the Hangul fillers
    case 0xFFA0:
    case 0x115F:
    case 0x1160:
    case 0x1D159: // a musical null notehead
        return true;
    default: return false;
    }
}

bool IsUsable(UChar32 c)
{
    // The plain space is let through first because it is itself a U_SPACE_SEPARATOR, which the
    // switch refuses; a no-break space ends there.
    if (c == U' ')
        return true;
    // The category alone would not stop these: U+2800 counts as a symbol and is not ignorable, so
    // the default case would take it.
    if (ShowsBlank(c))
        return false;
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

// The normalizer belongs to ICU and must not be deleted. Null means that its data could not be
// loaded.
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
    // For a name of spaces only, substr would throw on a start of npos.
    if (first == std::string_view::npos)
        return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

std::string Kept(std::string_view name)
{
    std::string kept;
    for (const char c : Trimmed(name))
    {
        // back() is never called on an empty string: the trimmed text starts with a character
        // other than a space, which is added by the first test. "  a   b " becomes "a b".
        if (c != ' ' || kept.back() != ' ')
            kept += c;
    }
    return kept;
}

Fault Check(std::string_view given)
{
    const std::string name = Kept(given);
    if (name.empty())
        return Fault::Missing;
    // The byte limit comes first, so that the walk and the normalising below work on a short text.
    if (name.size() > MaxBytes)
        return Fault::TooLong;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
    const auto size = static_cast<std::int32_t>(name.size());
    bool shows = false;
    for (std::int32_t at = 0; at < size;)
    {
        UChar32 c = 0;
        U8_NEXT(bytes, at, size, c);
        // U8_NEXT gives a negative value for ill-formed UTF-8.
        if (c < 0 || !IsUsable(c))
            return Fault::Unusable;
        const std::int8_t type = u_charType(c);
        // Marks need a letter to sit on, so a name of spaces and marks alone does not count as
        // showing.
        shows = shows || (c != U' ' && type != U_NON_SPACING_MARK && type != U_ENCLOSING_MARK &&
                          type != U_COMBINING_SPACING_MARK);
    }
    if (!shows)
        return Fault::Unusable;
    // Composing first makes the length independent of how a name was typed: "e" with a combining
    // acute accent counts as one, like the single letter. Code points are counted, so an emoji
    // beyond U+FFFF is one, not two.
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
    return Normalised(Kept(name), &icu::Normalizer2::getNFKCCasefoldInstance);
}

namespace
{
std::string SkeletonOf(const USpoofChecker* checker, const std::string& text)
{
    // A first guess at the size: 10 bytes of text get 56. If that is too small, ICU reports the
    // length it needs and the second attempt uses it.
    std::string skeleton(text.size() * 4 + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        UErrorCode error = U_ZERO_ERROR;
        const std::int32_t length =
            uspoof_getSkeletonUTF8(checker, 0, text.data(), static_cast<std::int32_t>(text.size()), skeleton.data(),
                                   static_cast<std::int32_t>(skeleton.size()), &error);
        if (error == U_BUFFER_OVERFLOW_ERROR)
        {
            skeleton.resize(static_cast<std::size_t>(length));
            continue;
        }
        if (U_FAILURE(error))
            return {};
        skeleton.resize(static_cast<std::size_t>(length));
        return skeleton;
    }
    return {};
}

// The root locale keeps the result the same on every machine; under Turkish rules "i" would become
// a dotted capital.
std::string Upper(const std::string& text)
{
    std::string upper;
    icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(upper);
    return upper;
}
}

std::string Skeleton(std::string_view name)
{
    // Opened once; checking with it afterwards is safe from any thread.
    static const std::unique_ptr<USpoofChecker, void (*)(USpoofChecker*)> checker = [] {
        UErrorCode error = U_ZERO_ERROR;
        USpoofChecker* opened = uspoof_open(&error);
        return std::unique_ptr<USpoofChecker, void (*)(USpoofChecker*)>(U_SUCCESS(error) ? opened : nullptr,
                                                                        [](USpoofChecker* c) {
                                                                            if (c)
                                                                                uspoof_close(c);
                                                                        });
    }();
    // A failed opening is kept as null for the life of the process, so each later call also gives
    // an empty string.
    if (!checker)
        return {};
    // The name's case plays no part: it is folded first, so that "ADM1N" and "adm1n" are one name. Then its letters
    // are shaped as capitals, where digits and letters look most alike ("1", "I" and "l"; "0" and "O"), and again as
    // small letters, where runs of them do ("rn" and "m"), each time folded after.
    const std::string capitals = SkeletonOf(checker.get(), Upper(Key(name)));
    if (capitals.empty())
        return {};
    // "Admin" and "adm1n" differ until the capitals are shaped: "ADMIN" and "ADM1N" both become
    // "ADMlN". Folded to "admln" and shaped again, the "m" turns into "rn", and both names end as
    // "adrnln".
    const std::string small =
        SkeletonOf(checker.get(), Normalised(capitals, &icu::Normalizer2::getNFKCCasefoldInstance));
    if (small.empty())
        return {};
    return Normalised(small, &icu::Normalizer2::getNFKCCasefoldInstance);
}
}
