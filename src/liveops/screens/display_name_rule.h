#pragma once

#include "state/localisation.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace Crovask
{
class Archive;
}

namespace Crovask::FrontEnd::LiveOps
{
/// Every form that sets a display name applies this rule: a name is needed, it is short, and the chat filter would mask
/// nothing in it.
struct DisplayNameRule
{
    static constexpr int MaxLength = 18;

    struct Verdict
    {
        bool Valid = false;
        std::string Message;
    };

    Verdict Check(const std::string& displayName) const;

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
