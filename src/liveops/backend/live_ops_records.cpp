/*
 * Turns the statistics and challenge records into JSON text and back. For statistics, `Write` and
 * `Read` pass a `Writer` or a `Reader` through the same `Visit` overloads, so both directions
 * share one set of member names. Challenges go through the protocol's own body functions instead.
 */
#include "liveops/backend/live_ops_records.h"

#include "liveops/backend/json_fields.h"

namespace Crovask::LiveOps::Backend
{
// Filled by position, last reset before next; both members are 64-bit integers, so a swap would
// still compile.
ResetTimes::ResetTimes(const Challenges& challenges)
    : Daily{challenges.Daily.lastReset, challenges.Daily.nextReset},
      Weekly{challenges.Weekly.lastReset, challenges.Weekly.nextReset},
      Monthly{challenges.Monthly.lastReset, challenges.Monthly.nextReset}
{}

// Each record's members, once, for both directions. They live beside the reader and the writer, which find them there.
namespace Json
{
// Names match by exact case, and here they are lower-case, unlike those of `ResettableStats`. A
// pair stored as "Name" would count as missing and keep its default without an error.
template <class Fields>
void Visit(Fields& fields, CharacterStat& stat)
{
    fields("characterName", stat.CharacterName);
    fields.List("stats", stat.Stats, [](Fields& pair, FrontEnd::StatPair& value) {
        pair("name", value.Name);
        pair("value", value.Value);
    });
}

template <class Fields>
void Visit(Fields& fields, ResettableStats& stats)
{
    fields.List("Stats", stats.Stats, [](Fields& pair, FrontEnd::StatPair& value) {
        pair("Name", value.Name);
        pair("Value", value.Value);
    });
    fields("LastReset", stats.LastReset);
}

template <class Fields>
void Visit(Fields& fields, TimedStats& stats)
{
    fields.Object("Daily", stats.Daily);
    fields.Object("Weekly", stats.Weekly);
    fields.Object("Monthly", stats.Monthly);
}

/// The collection is a record of its own on the server, with the one member "characterStats".
struct CharacterStatsRecord
{
    CharacterStatsCollection Stats;
};

template <class Fields>
void Visit(Fields& fields, CharacterStatsRecord& record)
{
    fields.Objects("characterStats", record.Stats);
}

}

namespace
{
template <class T>
std::optional<T> Read(std::string_view text, std::string_view what)
{
    const Json::Value value = Json::Parse(text, what);
    // Checked before the `Reader` is made, which throws on anything but an object: null gives
    // nothing, {} a record of defaults, [] a `DataError`.
    if (value.is_null())
        return std::nullopt;
    T record{};
    Json::Reader reader(value, what);
    Visit(reader, record);
    return record;
}

// Takes a copy because `Visit` needs a record it may change, for the reader's sake.
template <class T>
std::string Write(T record)
{
    Json::Writer writer;
    Visit(writer, record);
    return writer.Text();
}
}

std::string ToJson(const CharacterStatsCollection& stats)
{
    return Write(Json::CharacterStatsRecord{stats});
}

std::string ToJson(const TimedStats& stats)
{
    return Write(stats);
}

std::string ToJson(const Challenges& challenges)
{
    return Protocol::Backend::WriteBody(challenges);
}

std::optional<CharacterStatsCollection> CharacterStatsFromJson(std::string_view text)
{
    std::optional<Json::CharacterStatsRecord> record =
        Read<Json::CharacterStatsRecord>(text, "the character statistics");
    // Text of {} gives an empty collection, while null gives no collection at all.
    return record ? std::optional(std::move(record->Stats)) : std::nullopt;
}

std::optional<TimedStats> TimedStatsFromJson(std::string_view text)
{
    return Read<TimedStats>(text, "the timed statistics");
}

std::optional<Challenges> ChallengesFromJson(std::string_view text)
{
    // This parse serves the null check alone; `ReadBody` then starts again from the text.
    if (Json::Parse(text, "the challenges").is_null())
        return std::nullopt;
    return Protocol::Backend::ReadBody<Challenges>(text);
}
}
