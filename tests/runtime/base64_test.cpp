/*
 * Checks that bytes survive the trip to Base64 and back, and that text without exact padding or
 * alphabet is refused.
 */
#include "runtime/base64.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
using Bytes = std::vector<std::uint8_t>;

TEST(Base64, EveryLengthComesBackAsItWent)
{
    // Lengths 0 to 4 cover each remainder by three, and so no, one and two padding signs.
    const std::vector<std::pair<Bytes, std::string>> cases = {
        {{}, ""},
        {{0x00}, "AA=="},
        {{0xFB, 0xFF}, "+/8="},
        {{'C', 'r', 'o'}, "Q3Jv"},
        {{'C', 'r', 'o', 'v'}, "Q3Jvdg=="},
    };
    for (const auto& [bytes, text] : cases)
    {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_THAT(FromBase64(text), testing::Optional(bytes)) << text;
    }
    Bytes large(5'000'000);
    // Adding at / 251 keeps the pattern from repeating every 256 bytes, so swapped or repeated
    // pieces would show.
    for (std::size_t at = 0; at < large.size(); ++at)
        large[at] = static_cast<std::uint8_t>(at * 7 + at / 251);
    EXPECT_THAT(FromBase64(ToBase64(large)), testing::Optional(large)) << "longer than one piece";
}

TEST(Base64, RefusesWhatIsNotPaddedBase64)
{
    for (const std::string_view text :
         {"QQ", "QQ=", " QQ==", "QQ==\n", "QQ\n==", "Q=Q=", "QQ=A", "A===", "====", "no!!", "Q3J-", "Q3J_"})
        EXPECT_EQ(FromBase64(text), std::nullopt) << '"' << text << '"';
}
}
