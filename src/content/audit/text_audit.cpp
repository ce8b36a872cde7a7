/*
 * Gathers the text keys that each record of the content depends on and reports those that the
 * table of texts lacks. Some keys are derived from a record's name, some are promised by the notes
 * in its outline, and some stand in its members as values. CheckTexts runs this over the records,
 * then checks the fixed list of rule keys.
 */
#include "cards/definitions/encounter_card_data.h"
#include "content/audit/auditor.h"
#include "content/audit/rule_text_keys.h"
#include "state/players/character_sheet.h"

namespace Crovask::Audit
{
using namespace Core;

namespace
{
/// The author's notes on a card, each with the prefix of the key that it promises.
constexpr std::pair<std::string_view, std::string_view> PromisedTexts[] = {
    {"Description", "card_desc_"}, {"FlavourText", "card_flavour_"}, {"MatureEffectText", "card_mature_"}};

// The member's name decides, not its value. An empty value names no text, so it is passed over.
bool HoldsTextKey(const Outline& member)
{
    return !member.Text.empty() &&
           (member.Key.ends_with("Key") || member.Key == "ChoiceTitle" || member.Key == "OptionName");
}

std::vector<std::string> KeysOfCard(const CardData& card, const Outline& outline)
{
    std::vector<std::string> keys{card.GetNameKey()};
    for (const auto& [note, prefix] : PromisedTexts)
    {
        // A note only promises a text: with a FlavourText note, a card named "Bite" needs
        // "card_flavour_Bite". The note's own words are never looked up.
        if (!outline[note].Text.empty())
            keys.push_back(std::string(prefix) + card.Name);
    }
    if (dynamic_cast<const EncounterCardData*>(&card))
        keys.push_back("card_encounter_" + card.Name);
    return keys;
}

/// A description's key is the name's, with "desc" for every "name".
std::vector<std::string> KeysOfSheet(Auditor& audit, const CharacterSheetData& sheet)
{
    constexpr std::string_view word = "name";
    std::string key = sheet.GetNameKey();
    const std::size_t at = key.find(word);
    // A second "name" would leave it unclear which one to replace, and replacing at npos would
    // throw, so the key is changed only when this holds.
    const bool hasItOnce = at != std::string::npos && at == key.rfind(word);
    audit.Expect(hasItOnce, sheet, "its name key must contain \"name\" exactly once");
    return hasItOnce ? std::vector{key.replace(at, word.size(), "desc")} : std::vector<std::string>{};
}

std::vector<std::string> KeysOf(Auditor& audit, const Definition& record)
{
    const Outline& outline = audit.OutlineOf(record);
    std::vector<std::string> keys;
    if (const auto* sheet = dynamic_cast<const CharacterSheetData*>(&record))
    {
        // A sheet words its own description's key, but its flavour is a card's.
        keys = KeysOfSheet(audit, *sheet);
        if (!outline["FlavourText"].Text.empty())
            keys.push_back(std::string(CardData::CardFlavourKeyPrefix) + sheet->Name);
    }
    else if (const auto* card = dynamic_cast<const CardData*>(&record))
        keys = KeysOfCard(*card, outline);
    else if (const auto* region = dynamic_cast<const RegionData*>(&record))
        keys = {region->GetNameKey()};

    // Records of any kind pass through here, so one that is neither sheet, card nor region still
    // has its nested keys checked.
    for (const Outline* member : outline.Descendants())
    {
        if (HoldsTextKey(*member))
            keys.push_back(member->Text);
    }
    return keys;
}
}

void CheckTexts(Auditor& audit, const Texts& texts)
{
    for (const Definition* record : audit.Content.All<Definition>())
    {
        for (const std::string& key : KeysOf(audit, *record))
            audit.Expect(texts.contains(key), *record, "there is no text for \"{}\"", key);
    }
    // These keys belong to no single record, so a missing one is reported against the setup.
    for (const std::string_view key : RuleTextKeys)
        audit.Expect(texts.contains(key), audit.Content.Setup(), "there is no text for \"{}\"", key);
}
}
