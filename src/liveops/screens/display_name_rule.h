#pragma once

#include "protocol/backend/display_names.h"
#include "state/localisation.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace Crovask
{
class Archive;
}

namespace Crovask::LiveOps
{
/// Every form that sets a display name applies this rule: the server's rule for names (a length, and no invisible or
/// control characters), and the chat filter would mask nothing in it. A form sends the name `Cleaned`.
struct DisplayNameRule
{
    static constexpr int MinLength = static_cast<int>(Protocol::Backend::DisplayNames::MinLength);
    static constexpr int MaxLength = static_cast<int>(Protocol::Backend::DisplayNames::MaxLength);

    struct Verdict
    {
        bool Valid = false;
        std::string Message;
    };

    Verdict Check(const std::string& displayName) const;
    /// The name as it is sent and kept: without leading and trailing spaces.
    static std::string Cleaned(const std::string& displayName);

    const ILocalisationService& Texts;
};

/// The words that random display names are made of: one word from each list in turn, and perhaps a number.
struct RandomNameSettings
{
    /// profile/random_names.json among the bundles; none when it is missing.
    static RandomNameSettings Load(const std::filesystem::path& assetFolder);

    void Describe(Archive& archive);

    std::vector<std::vector<std::string>> WordList;
    bool AppendNumbers = false;
    int MaxNumbersToAppend = 4;
};

/// At most `maxLength` characters; all draws come from `random`.
std::string RandomDisplayName(const RandomNameSettings& settings, int maxLength, std::mt19937& random);
}
