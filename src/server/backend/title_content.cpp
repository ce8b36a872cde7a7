/*
 * Brings the operators' content files into the database and works out the periods that challenges
 * run in. Refresh tells by a hash of the files whether there is anything new and then calls Load,
 * which parses and checks them all before it replaces the tables in one write. The calendar
 * helpers turn dates into day numbers and back, for the publishing times of news and the bounds of
 * months. Reset times are filled in by WithResetTimes when the challenges are used, not when they
 * are stored.
 */
#include "server/backend/title_content.h"

#include "server/backend/secrets.h"
#include "server/store/database.h"
#include "server/transport/server_log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Crovask::Server::Backend
{
namespace
{
using namespace Protocol::Backend;

constexpr std::int64_t DaySeconds = 86400;
// Load picks its texts by their position here, 0 to 3, so a change of this order has to be made
// there too.
constexpr std::string_view Files[] = {"title_data.json", "challenges.json", "news.json", "catalogs.json"};

struct NewsFileEntry
{
    void Describe(Archive& archive)
    {
        archive.Required("Id", Id);
        archive.Required("Date", Date);
        archive.Member("Type", Type);
        archive.Required("Title", Title);
        archive.Member("Description", Description);
        archive.Member("Image", Image);
    }

    std::string Id;
    std::string Date;
    std::string Type = "news";
    std::string Title;
    std::string Description;
    std::string Image;
};

using CatalogFile = std::vector<std::pair<std::string, std::vector<CatalogItem>>>;

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // Years are counted from March, which puts the leap day at the very end of a year: February
    // 2026 belongs to 2025.
    year -= month <= 2 ? 1 : 0;
    // Taking off 399 first makes the division round down for negative years: year -1 falls in era
    // -1, as its year 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 moves day 0 to 1970-01-01. For 2026-12-01
    // the era is 5, the year of it 26, the day of the year 275 and the day of the era 9771: 730485
    // + 9771 - 719468 = 20788.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// Undoes DaysFromCivil but leaves out the day of the month, which MonthOf has no need of. Day
// 20788 gives era 5, year 26 of it and day 275 of that year, so shifted is 9 and the result
// December 2026.
void CivilFromDays(std::int64_t days, std::int64_t& year, unsigned& month)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Takes the leap days off first, so that dividing by 365 gives whole years.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    month = shifted < 10 ? shifted + 3 : shifted - 9;
    year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

// Rounds down where C++ cuts toward zero: the second -1 belongs to day -1, not to day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

/// "2026-12-01" or "2026-12-01T09:30:00Z", as Unix milliseconds.
std::int64_t ParseDate(const std::string& text)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    char end = 0;
    const int read =
        std::sscanf(text.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u%c", &year, &month, &day, &hour, &minute, &second, &end);
    // The count of fields read tells the two forms apart, and the length turns away trailing text
    // and digits left out, as in "2026-1-1".
    const bool dateOnly = read == 3 && text.size() == 10;
    const bool full = read == 7 && end == 'Z' && text.size() == 20;
    if ((!dateOnly && !full) || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 59)
        throw DataError(
            fmt::format("news.json: \"{}\" is no date of the form 2026-12-01 or 2026-12-01T09:30:00Z", text));
    // "2026-12-01T09:30:00Z" is day 20788 and 34200 seconds, which gives 1796117400000.
    return (DaysFromCivil(year, month, day) * DaySeconds + hour * 3600 + minute * 60 + second) * 1000;
}

// A file that cannot be opened reads as empty, and Load takes empty as no content: removing
// news.json clears the news.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return {};
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

JsonOptions ContentOptions(std::string_view file)
{
    return {.Style = Dialect::Content, .Source = std::string(file), .Indented = false};
}
}

Period DayOf(std::int64_t nowSeconds)
{
    const std::int64_t start = FloorDiv(nowSeconds, DaySeconds) * DaySeconds;
    return {start, start + DaySeconds};
}

Period WeekOf(std::int64_t nowSeconds)
{
    // Day 20788, a Tuesday, has the remainder 5; (5 + 7 + 3) % 7 is 1, so its week starts on day
    // 20787. The added 7 keeps the sum positive for days before 1970.
    const std::int64_t day = FloorDiv(nowSeconds, DaySeconds);
    // 1970-01-01 was a Thursday: three days after a Monday.
    const std::int64_t monday = day - ((day % 7 + 7 + 3) % 7);
    return {monday * DaySeconds, (monday + 7) * DaySeconds};
}

Period MonthOf(std::int64_t nowSeconds)
{
    std::int64_t year = 0;
    unsigned month = 0;
    CivilFromDays(FloorDiv(nowSeconds, DaySeconds), year, month);
    const std::int64_t start = DaysFromCivil(year, month, 1) * DaySeconds;
    // December has to step into the next year: for December 2026 the next reset is 2027-01-01.
    const std::int64_t next =
        (month == 12 ? DaysFromCivil(year + 1, 1, 1) : DaysFromCivil(year, month + 1, 1)) * DaySeconds;
    return {start, next};
}

std::string WithResetTimes(const std::string& text, std::int64_t nowSeconds)
{
    // Whatever reset times the text carries are overwritten; the persistent challenges are left as
    // they are.
    auto challenges = ReadJson<Challenges>(text, ContentOptions("ActiveChallenges"));
    const auto set = [](ResettableChallengeList& list, Period period) {
        list.lastReset = period.Start;
        list.nextReset = period.Next;
    };
    set(challenges.Daily, DayOf(nowSeconds));
    set(challenges.Weekly, WeekOf(nowSeconds));
    set(challenges.Monthly, MonthOf(nowSeconds));
    return WriteBody(challenges);
}

TitleContent::TitleContent(Store::Database& database, std::filesystem::path folder)
    : _database(database), _folder(std::move(folder))
{}

void TitleContent::Refresh()
{
    // Held through Load as well, so calls arriving together wait for one load instead of each
    // starting their own.
    std::lock_guard lock(_mutex);
    const auto now = std::chrono::steady_clock::now();
    // The pause of a second applies only after a load has succeeded; until then every call looks
    // at the files.
    if (now - _lastLook < std::chrono::seconds(1) && !_lastFingerprint.empty())
        return;
    _lastLook = now;
    // The zero byte after each file marks where it ends, so text moved from the end of one file to
    // the start of the next still changes the hash.
    std::string all;
    for (const std::string_view file : Files)
        all += ReadFile(_folder / file) + '\0';
    const std::string fingerprint = Secrets::TokenHash(all);
    if (fingerprint == _lastFingerprint || fingerprint == _refusedFingerprint)
        return;
    try
    {
        Load();
        _lastFingerprint = fingerprint;
    }
    catch (const DataError& error)
    {
        // Remembered so that the same broken files are neither parsed nor logged again at every
        // look. An error of another kind passes to the caller and sets neither fingerprint, so the
        // next look tries again.
        _refusedFingerprint = fingerprint;
        ServerLog::Error("The title content in {} does not read, and what was read before stays: {}", _folder.string(),
                         error.what());
    }
}

void TitleContent::Load()
{
    std::string texts[std::size(Files)];
    for (std::size_t index = 0; index < std::size(Files); ++index)
        texts[index] = ReadFile(_folder / Files[index]);
    std::string all;
    for (const std::string& text : texts)
        all += text + '\0';
    // Hashed anew from the very texts parsed below, so the stored fingerprint matches the stored
    // content even if a file changed after Refresh looked.
    const std::string fingerprint = Secrets::TokenHash(all);

    const auto titleData = texts[0].empty() ? TextMap{} : ReadJson<TextMap>(texts[0], ContentOptions(Files[0]));
    const auto challenges = texts[1].empty() ? Challenges{} : ReadJson<Challenges>(texts[1], ContentOptions(Files[1]));
    const auto news = texts[2].empty() ? std::vector<NewsFileEntry>{}
                                       : ReadJson<std::vector<NewsFileEntry>>(texts[2], ContentOptions(Files[2]));
    const auto catalogs = texts[3].empty() ? CatalogFile{} : ReadJson<CatalogFile>(texts[3], ContentOptions(Files[3]));
    // Worked out before the write, so that a bad date or type throws while the tables are
    // untouched. Each date has the index of its entry in news.
    std::vector<std::int64_t> dates;
    for (const NewsFileEntry& entry : news)
    {
        dates.push_back(ParseDate(entry.Date));
        if (entry.Type != "news" && entry.Type != "event")
            throw DataError(
                fmt::format("news.json: the entry {} has the type \"{}\", not news or event", entry.Id, entry.Type));
    }

    _database.Write([&](Store::Session& session) {
        const Store::Rows known = session.Run("SELECT fingerprint FROM title_content_versions WHERE part = 'files'");
        // Another process with the same files was first.
        if (!known.Empty() && known.Text(0, 0) == fingerprint)
            return;
        session.Run("DELETE FROM title_data");
        for (const auto& [key, value] : titleData)
            if (key != TitleKeys::ActiveChallenges)
                session.Run("INSERT INTO title_data (key, value) VALUES (?, ?)", {key, value});
        // challenges.json is the one source of this key: the loop above skips it in
        // title_data.json, and the row is written even when there are no challenges.
        session.Run("INSERT INTO title_data (key, value) VALUES (?, ?)",
                    {std::string(TitleKeys::ActiveChallenges), WriteBody(challenges)});
        session.Run("DELETE FROM news");
        for (std::size_t index = 0; index < news.size(); ++index)
        {
            const NewsFileEntry& entry = news[index];
            // An event's body holds its type alone; its title is still kept in the title column.
            nlohmann::ordered_json body = {{"type", entry.Type}};
            if (entry.Type == "news")
            {
                body["title"] = entry.Title;
                body["description"] = entry.Description;
                body["image"] = entry.Image;
            }
            session.Run("INSERT INTO news (id, published, title, body) VALUES (?, ?, ?, ?)",
                        {entry.Id, dates[index], entry.Title, body.dump()});
        }
        session.Run("DELETE FROM catalog_items");
        for (const auto& [catalog, items] : catalogs)
            for (std::size_t index = 0; index < items.size(); ++index)
            {
                const CatalogItem& item = items[index];
                // The index in the file becomes position, which GetCatalogItems sorts by.
                session.Run("INSERT INTO catalog_items (catalog, item_id, position, display_name, tags, image_url, "
                            "custom_data, item_class) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                            {catalog, item.ItemId, std::int64_t(index), item.DisplayName, WriteBody(item.Tags),
                             item.ItemImageUrl, item.CustomData, item.ItemClass});
            }
        session.Run("INSERT INTO title_content_versions (part, fingerprint) VALUES ('files', ?) "
                    "ON CONFLICT (part) DO UPDATE SET fingerprint = excluded.fingerprint",
                    {fingerprint});
    });
    ServerLog::Info("Read the title content of {}: {} news, {} catalogs", _folder.string(), news.size(),
                    catalogs.size());
}

Challenges TitleContent::ActiveChallenges(std::int64_t nowSeconds)
{
    const Store::Rows rows = _database.Read([](Store::Session& session) {
        return session.Run("SELECT value FROM title_data WHERE key = ?", {std::string(TitleKeys::ActiveChallenges)});
    });
    // Before any content has been loaded there is no row, and the answer is a default Challenges.
    if (rows.Empty())
        return {};
    return ReadJson<Challenges>(WithResetTimes(rows.Text(0, 0), nowSeconds), ContentOptions("ActiveChallenges"));
}
}
