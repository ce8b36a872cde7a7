/*
 * Turns a card's data into a map of named rows. Print first writes the rows shared by all kinds,
 * then tries the kinds in turn, and the overload for the matching kind adds its frame and its own
 * rows. All of them write into one map, so a later write to a row replaces an earlier one, and
 * some overloads depend on that. The copy in play is consulted only for characters.
 */
#include "game_screen/cards/card_face.h"

#include "app/text/symbols.h"
#include "engine/text.h"
#include "state/localisation.h"
#include "state/map/map_data.h"
#include "state/players/character_sheet.h"

namespace Crovask::Gameplay
{
namespace
{
using Engine::ToQString;

class Printer
{
public:
    Printer(const CardData& data, const ICard* card, const ILocalisationService& localisation)
        : _data(data), _card(card), _localisation(localisation)
    {}

    QVariantMap Print()
    {
        Write("title", _data.GetLocalisedName(_localisation));
        Write("emblem", _data.CardVisuals.Emblem);
        WriteStyled("rules", _data.GetLocalisedDescription(_localisation));
        WriteStyled("flavour", _data.GetLocalisedFlavourText(_localisation));
        // Other cards get no such row at all, rather than an empty one.
        if (const auto* combat = dynamic_cast<const ICombatCardData*>(&_data))
            _face["icons"] = Symbols::EmblemsOf(combat->Icons);

        // Stops at the first type that matches, so exactly one overload runs. A new kind of card
        // needs both an overload and a place in this chain.
        const bool known = PrintAs<EventCardData>() || PrintAs<ItemCardData>() || PrintAs<EncounterCardData>() ||
                           PrintAs<PowerCardData>() || PrintAs<LocationCardData>() ||
                           PrintAs<MorvaneCombatCardData>() || PrintAs<RailTicketData>() ||
                           PrintAs<CharacterSheetData>();
        Require(known, "No card template shows \"{}\"", _data.Name);
        return _face;
    }

private:
    template <typename Data>
    bool PrintAs()
    {
        const auto* data = dynamic_cast<const Data*>(&_data);
        if (data)
            Print(*data);
        return data != nullptr;
    }

    void Print(const EventCardData& event)
    {
        Frame(event.IsHunterCard() ? "hunterEvent" : "morvaneEvent", event.IsAlly() ? "ally" : "event");
    }

    void Print(const ItemCardData& item)
    {
        // Weapons are tested first, so a weapon that is also a combat card is captioned as a
        // weapon.
        Frame("item", item.IsWeapon ? "weapon" : item.AsCombatCard() ? "combat" : "item");
    }

    void Print(const EncounterCardData& encounter)
    {
        Frame("encounter", encounter.AsVampire() ? "vampire" : "encounter");
        // Replaces the description that Print has already written to this row.
        WriteStyled("rules", encounter.GetLocalisedEncounterText(_localisation));
        WriteStyled("mature", encounter.GetLocalisedMatureText(_localisation));
        Write("matureHeading", _localisation.GetText("card_heading_matures"));
        if (const auto* vampire = encounter.AsVampire())
            _face["health"] = vampire->StartingHealth;
    }

    void Print(const PowerCardData&)
    {
        // Frame writes the "back" row too, so the override has to come after it.
        Frame("power", "power");
        // Face down on the trail, it must pass for a city.
        Write("back", "land");
    }

    void Print(const LocationCardData& location)
    {
        // A location without metadata is printed as land, with the caption of a city.
        const bool isSea = location.MetaData && location.MetaData->IsOcean();
        Frame(isSea ? "sea" : "land", isSea ? "sea" : "city");
    }

    void Print(const MorvaneCombatCardData&) { Frame("combat", "combat"); }

    void Print(const RailTicketData& ticket)
    {
        Frame("ticket", "ticket");
        _face["white"] = ticket.WhiteNumber;
        _face["yellow"] = ticket.YellowNumber;
    }

    void Print(const CharacterSheetData& character)
    {
        const auto* hunter = dynamic_cast<const HunterCharacterSheetData*>(&character);
        Frame(hunter ? "hunter" : "morvane", hunter ? "hunter" : "vampire");

        // A null card gives a null sheet. The starting values are then printed: full health, no
        // damage and not bitten.
        const auto* sheet = dynamic_cast<const CharacterSheet*>(_card);
        _face["health"] = sheet ? sheet->Health : character.StartingHealth;
        Write("figure", character.CombatFigure);
        // The share of health lost: 6 left of 8 gives 0.25. Going through a double avoids an
        // integer division, which would drop the fraction.
        _face["damage"] = 1 - _face["health"].toDouble() / character.StartingHealth;
        // The cast relies on hunter data being paired with a hunter's sheet. Being at the minimum
        // does not count as bitten: with a minimum of 1, a count of 1 gives false and 2 gives
        // true.
        _face["bitten"] =
            hunter && sheet && static_cast<const HunterCharacterSheet*>(sheet)->BiteCount > hunter->MinimumBiteCount;
        if (hunter)
            _face["bites"] =
                sheet ? static_cast<const HunterCharacterSheet*>(sheet)->BiteCount : hunter->MinimumBiteCount;
    }

    void Frame(std::string_view style, const std::string& caption)
    {
        Write("style", style);
        Write("back", style);
        // The caption is the end of a text key, not the text itself: "ally" looks up
        // "card_kind_ally".
        Write("caption", _localisation.GetText("card_kind_" + caption));
    }

    void Write(const char* row, std::string_view text) { _face[row] = ToQString(text); }

    void WriteStyled(const char* row, std::string_view text)
    {
        constexpr int iconSize = 16;
        // Escaping comes first, so that a "<" in the text is not read as markup while the emblems
        // put in afterwards stay unescaped.
        _face[row] = Symbols::WithEmblems(ToQString(text).toHtmlEscaped(), Qt::black, iconSize);
    }

    const CardData& _data;
    const ICard* _card;
    const ILocalisationService& _localisation;
    QVariantMap _face;
};
}

QVariantMap DescribeFace(const CardData& data, const ICard* card, const ILocalisationService& localisation)
{
    return Printer(data, card, localisation).Print();
}
}
