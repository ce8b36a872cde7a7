#include "content/texts.h"
#include "protocol/backend/backend_codes.h"
#include "protocol/relay/relay_codes.h"
#include "support/test_folders.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <span>

namespace Crovask::Tests
{
TEST(CodeTexts, EveryCodeThatCanReachAPlayerHasHisTextAndNoTextNamesACodeThatNeverComes)
{
    struct Family
    {
        std::string Prefix;
        std::span<const int> Codes;
    };
    const Family families[] = {
        {"relay_error_", Protocol::Relay::RelayCodes::PlayerFacing},
        {"sso_error_", Protocol::Backend::BackendCodes::PlayerFacing},
    };
    const Texts english = ReadTexts(AssetFolder() / "locale/en");
    for (const Family& family : families)
    {
        for (const int code : family.Codes)
            EXPECT_TRUE(english.contains(family.Prefix + std::to_string(code))) << family.Prefix << code;

        // Keys such as "sso_error_stats" frame a code's text; those that end in a number are a code's own.
        for (const auto& [key, text] : english)
        {
            const std::string_view suffix = std::string_view(key).substr(std::min(key.size(), family.Prefix.size()));
            if (!key.starts_with(family.Prefix) || suffix.empty() || !std::ranges::all_of(suffix, ::isdigit))
                continue;
            EXPECT_THAT(family.Codes, testing::Contains(std::stoi(std::string(suffix))))
                << key << " names a code that nothing sends";
        }
    }
}
}
