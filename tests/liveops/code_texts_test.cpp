#include "content/texts.h"
#include "protocol/backend/backend_calls.h"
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
        /// Codes that nothing sends today, whose texts are kept for when one comes.
        std::span<const int> Reserved;
    };
    // What the backend sends is what its calls declare; the server logs an error for a code that a call answers
    // without declaring it.
    const std::vector<int> backendCodes = Protocol::Backend::Api::PlayerFacingCodes();
    const Family families[] = {
        {"relay_error_", Protocol::Relay::RelayCodes::PlayerFacing, Protocol::Relay::RelayCodes::Reserved},
        {"sso_error_", backendCodes, Protocol::Backend::BackendCodes::Reserved},
    };
    const Texts english = ReadTexts(AssetFolder() / "locale/en");
    for (const Family& family : families)
    {
        for (const std::span<const int> codes : {family.Codes, family.Reserved})
            for (const int code : codes)
                EXPECT_TRUE(english.contains(family.Prefix + std::to_string(code))) << family.Prefix << code;

        // Keys such as "sso_error_stats" frame a code's text; those that end in a number are a code's own.
        for (const auto& [key, text] : english)
        {
            const std::string_view suffix = std::string_view(key).substr(std::min(key.size(), family.Prefix.size()));
            if (!key.starts_with(family.Prefix) || suffix.empty() || !std::ranges::all_of(suffix, ::isdigit))
                continue;
            const int code = std::stoi(std::string(suffix));
            const auto known = [code](std::span<const int> codes) { return std::ranges::count(codes, code) > 0; };
            EXPECT_TRUE(known(family.Codes) || known(family.Reserved)) << key << " names a code that nothing sends";
        }
    }
}
}
