#pragma once

#include "protocol/backend/backend_messages.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

namespace Crovask::Server::Store
{
class Database;
}

namespace Crovask::Server::Backend
{
/// What the title publishes for every player, written by its operators as files of the content folder and read into
/// the database, where every server process finds the same:
///
/// - title_data.json: an object of texts, the title data. "{files}" anywhere in a text stands for this server's
///   files (/files), as the client reaches it.
/// - challenges.json: the active challenges, as the title data "ActiveChallenges" holds them, without reset times.
/// - news.json: a list of entries: "Id", "Date" ("2026-12-01" or "2026-12-01T09:30:00Z"), "Type" ("news" or
///   "event"), "Title", "Description", "Image". An entry dated in the future is not shown before its time.
/// - catalogs.json: an object of catalogs, each a list of items ("ItemId", "ItemClass", "DisplayName", "Tags",
///   "ItemImageUrl", "CustomData").
/// - images/FOLDER/NAME: pictures, served at /files/FOLDER/NAME.
///
/// An operator edits the files; the server reads them again within a second or so of the next call. Files that do
/// not read are logged and leave what was read before in place.
class TitleContent
{
public:
    TitleContent(Store::Database& database, std::filesystem::path folder);

    /// Reads the files into the database when they changed since they were last read; looks at most once a second.
    void Refresh();
    /// Reads them now, whatever the time. Throws `DataError` when they do not read, and changes nothing then.
    void Load();

    /// The active challenges, with each period's `lastReset` and `nextReset` at `nowSeconds`.
    Protocol::Backend::Challenges ActiveChallenges(std::int64_t nowSeconds);

    const std::filesystem::path& Folder() const { return _folder; }

private:
    Store::Database& _database;
    std::filesystem::path _folder;
    std::mutex _mutex;
    std::chrono::steady_clock::time_point _lastLook{};
    std::string _lastFingerprint;
    std::string _refusedFingerprint;
};

/// Unix seconds of the start of the period holding `nowSeconds`, and of the next one: a day from 00:00 UTC, a week
/// from Monday 00:00 UTC, a month from the first 00:00 UTC.
struct Period
{
    std::int64_t Start;
    std::int64_t Next;
};
Period DayOf(std::int64_t nowSeconds);
Period WeekOf(std::int64_t nowSeconds);
Period MonthOf(std::int64_t nowSeconds);
/// The active challenges text with the reset times of `nowSeconds` filled in.
std::string WithResetTimes(const std::string& challenges, std::int64_t nowSeconds);
}
