/*
 * Decides whether a display name may be used, with a localised reason when it may not, and makes
 * up random names from word lists. A form first cleans the typed name and then checks the result,
 * since Check itself trims nothing. Random names come from settings read from a JSON file and from
 * a generator that the caller passes in, so the same settings, length and generator state give the
 * same name.
 */
#include "liveops/screens/display_name_rule.h"

#include "app/services/bundle_folder.h"
#include "online/chat/chat_filter.h"
#include "protocol/backend/display_names.h"
#include "runtime/files.h"
#include "runtime/json_text.h"

#include <QString>

namespace Crovask::LiveOps
{
namespace
{
/// Draws from 0 up to but not including `bound`, without the standard distributions, whose results differ by library.
int Draw(std::mt19937& random, int bound)
{
    // A bound of 1 or less returns 0 without advancing the generator, so a list of one word uses
    // up no draw.
    return bound <= 1 ? 0 : static_cast<int>(random() % static_cast<std::uint32_t>(bound));
}
}

DisplayNameRule::Verdict DisplayNameRule::Check(const std::string& displayName) const
{
    namespace Names = Protocol::Backend::DisplayNames;
    switch (Names::Check(displayName))
    {
    case Names::Fault::None: break;
    case Names::Fault::Missing: return {false, Texts.GetText("sso_display_name_required")};
    case Names::Fault::TooShort:
        return {false, Texts.GetText("sso_display_name_too_short", {{"{n}", std::to_string(MinLength)}})};
    case Names::Fault::TooLong:
        return {false, Texts.GetText("sso_display_name_too_long", {{"{n}", std::to_string(MaxLength)}})};
    case Names::Fault::Unusable: return {false, Texts.GetText("sso_display_name_unusable")};
    }
    // Reached only by names that passed the rule above; the first fault found is the one reported.
    if (!Online::ChatFilter::IsSafe(QString::fromStdString(displayName)))
        return {false, Texts.GetText("sso_display_name_contains_profanity")};
    return {true, {}};
}

std::string DisplayNameRule::Cleaned(const std::string& displayName)
{
    return Protocol::Backend::DisplayNames::Kept(displayName);
}

RandomNameSettings RandomNameSettings::Load(const std::filesystem::path& assetFolder)
{
    const std::filesystem::path file = App::BundleFolder(assetFolder) / "profile" / "random_names.json";
    // Without the file the word lists are empty and numbers are off, so RandomDisplayName returns
    // an empty name.
    if (!std::filesystem::exists(file))
        return {};
    return ReadJson<RandomNameSettings>(ReadFile(file), {Dialect::Content, file.string()});
}

void RandomNameSettings::Describe(Archive& archive)
{
    archive.Required("WordList", WordList);
    archive.Member("AppendNumbers", AppendNumbers);
    archive.Member("MaxNumbersToAppend", MaxNumbersToAppend);
}

std::string RandomDisplayName(const RandomNameSettings& settings, int maxLength, std::mt19937& random)
{
    QString name;
    for (const std::vector<std::string>& words : settings.WordList)
    {
        // An empty list adds nothing; drawing from it would index a word that does not exist.
        if (!words.empty())
            name +=
                QString::fromStdString(words[static_cast<std::size_t>(Draw(random, static_cast<int>(words.size())))]);
    }
    if (settings.AppendNumbers && name.size() < maxLength)
    {
        // The room left limits the digits as well as the setting does. With one character free and
        // a setting of 4 the bound is 2, which always gives one digit; with two free it is 3,
        // which gives one or two; with ample room it is 4, which gives one to three.
        const int digitBound =
            std::min<int>(settings.MaxNumbersToAppend, maxLength - static_cast<int>(name.size()) + 1);
        const int digits = 1 + Draw(random, std::max(1, digitBound - 1));
        int limit = 1;
        for (int i = 0; i < digits; ++i)
            limit *= 10;
        // The limit is a power of ten: for two digits it is 100, so the number is 0 to 99. It is
        // not padded, so a draw of 7 adds just "7".
        name += QString::number(Draw(random, limit));
    }
    // The words alone can be longer than allowed; in that case no number was added and the name is
    // cut here.
    return name.left(maxLength).toStdString();
}
}
