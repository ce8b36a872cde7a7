/*
 * Joins the statistics counted on this device with those of the account and works out what has to
 * be sent back. General counts that the server has not confirmed are held in _unsent and mirrored
 * in a file, so they outlast a run. Each of the three downloads merges its part, gives it to the
 * statistics service and sets a flag, and GameEnded uploads only parts whose flag is set, as
 * otherwise the account's totals could be overwritten by incomplete ones. GeneralWritten then
 * takes what was sent off the unsent counts.
 */
#include "liveops/stats_sync/statistics_sync.h"

#include "app/storage/storage.h"
#include "front_end/statistics/cvk_statistics_service.h"
#include "front_end/statistics/statistics_keys.h"

#include <algorithm>

namespace Crovask::LiveOps
{
using namespace FrontEnd;

namespace
{
const std::string UnsentFilename = "statistics_unsent";

/// Adds what was counted here into the account's lists, which both name the same characters.
void AddCharacters(CharacterStatsCollection& account, const CharacterStatsCollection& counted)
{
    for (const CharacterStat& character : counted)
    {
        auto found = std::ranges::find(account, character.CharacterName, &CharacterStat::CharacterName);
        // A character the account lacks is taken over whole; for one it has, each statistic is
        // merged by name.
        if (found == account.end())
        {
            account.push_back(character);
            continue;
        }
        for (const FrontEnd::StatPair& pair : character.Stats)
            found->Update(pair.Name, pair.Value);
    }
}

void AddPeriod(ResettableStats& account, const ResettableStats& counted)
{
    for (const FrontEnd::StatPair& pair : counted.Stats)
        account.Update(pair.Name, pair.Value);
}
}

StatisticsSync::StatisticsSync(FrontEnd::CvkStatisticsService& statistics, App::IStorage& storage)
    : _statistics(statistics), _storage(storage)
{
    _unsent.LoadFromStorage(_storage, UnsentFilename);
}

// After this GameEnded uploads none of the three parts until each is downloaded again. The unsent
// counts stay, in memory and on disk.
void StatisticsSync::Forget()
{
    _general = _characters = _timed = false;
    _periodStarts.reset();
}

StatisticsUpload StatisticsSync::GeneralDownloaded(const std::map<std::string, std::int32_t>& account)
{
    FrontEnd::Statistics totals;
    std::vector<std::string_view> missing;
    for (const std::string_view key : FrontEnd::StatisticsKeys::Keys)
    {
        const auto found = account.find(std::string(key));
        // A key the account lacks starts at 0 and is noted, so that it is uploaded even without
        // unsent counts and exists on the server afterwards.
        if (found == account.end())
            missing.push_back(key);
        totals.SetStatisticForKey(key, found == account.end() ? 0 : found->second);
    }
    totals.Merge(_unsent);
    // Has to come before GeneralUpload, which reads the totals back from the statistics service.
    _statistics.SetGeneralStatistics(std::move(totals));
    _general = true;
    return GeneralUpload(missing);
}

std::optional<CharacterStatsCollection> StatisticsSync::CharactersDownloaded(
    std::optional<CharacterStatsCollection> account, const std::vector<std::string>& characterNames)
{
    const bool stored = account.has_value();
    CharacterStatsCollection characters = std::move(account).value_or(CharacterStatsCollection());
    for (const std::string& name : characterNames)
    {
        if (std::ranges::find(characters, name, &CharacterStat::CharacterName) == characters.end())
            characters.push_back({{}, name});
    }
    // Until the first download of a run, what is held here was counted in this run's games alone.
    const bool countedHere = !_characters && _statistics.CharacterStats().has_value();
    // Short-circuits on countedHere, so an absent collection is not dereferenced. Entries without
    // statistics do not count as a change.
    const bool anyCounted = countedHere && std::ranges::any_of(*_statistics.CharacterStats(),
                                                               [](const auto& c) { return !c.Stats.empty(); });
    if (anyCounted)
        AddCharacters(characters, *_statistics.CharacterStats());
    _statistics.SetCharacterSpecificStatistics(characters, false);
    _characters = true;
    // Nothing is returned when the account's list needs no write. Names merely added above do not
    // call for one, since the next download adds them again.
    return !stored || anyCounted ? std::optional(std::move(characters)) : std::nullopt;
}

std::optional<TimedStats> StatisticsSync::TimedDownloaded(std::optional<TimedStats> account, const PeriodStarts& server)
{
    _periodStarts = server;
    bool changed = !account.has_value();
    TimedStats timed = std::move(account).value_or(TimedStats());
    if (changed)
    {
        // A new record starts in the server's current periods, so the resets below compare like
        // with like.
        timed.Daily.LastReset = server.Daily;
        timed.Weekly.LastReset = server.Weekly;
        timed.Monthly.LastReset = server.Monthly;
    }
    // Old periods are cleared before this run's counts are added, or those would be cleared with
    // them. The operator evaluates its right side even when changed is already true, so all three
    // resets run; a short-circuiting or would skip the later ones.
    changed |= timed.Daily.ResetStatIfNeeded(server.Daily);
    changed |= timed.Weekly.ResetStatIfNeeded(server.Weekly);
    changed |= timed.Monthly.ResetStatIfNeeded(server.Monthly);
    // Only the first download adds the local counts. Later the service already holds the merged
    // ones, and adding them again would count them twice.
    if (!_timed && _statistics.CurrentTimedStats())
    {
        const TimedStats& counted = *_statistics.CurrentTimedStats();
        changed |= !counted.Daily.Stats.empty() || !counted.Weekly.Stats.empty() || !counted.Monthly.Stats.empty();
        AddPeriod(timed.Daily, counted.Daily);
        AddPeriod(timed.Weekly, counted.Weekly);
        AddPeriod(timed.Monthly, counted.Monthly);
    }
    _statistics.SetTimedStats(timed);
    _timed = true;
    return changed ? std::optional(std::move(timed)) : std::nullopt;
}

// The session is added to the unsent counts only. The totals in the upload come from the
// statistics service, which must have counted the game before this call.
StatisticsUpload StatisticsSync::GameEnded(const FrontEnd::Statistics& session, bool canSync)
{
    _unsent.Merge(session);
    // Saved before the test of canSync, so a game played offline is kept for a later upload.
    SaveUnsent();
    if (!canSync)
        return {};
    StatisticsUpload upload = _general ? GeneralUpload({}) : StatisticsUpload();
    if (_characters)
        upload.Characters = _statistics.CharacterStats();
    if (_timed && _periodStarts && _statistics.CurrentTimedStats())
    {
        TimedStats timed = *_statistics.CurrentTimedStats();
        // A period may have ended since the stats were last set, so they are checked against the
        // starts from the last download before they are sent.
        timed.Daily.ResetStatIfNeeded(_periodStarts->Daily);
        timed.Weekly.ResetStatIfNeeded(_periodStarts->Weekly);
        timed.Monthly.ResetStatIfNeeded(_periodStarts->Monthly);
        _statistics.SetTimedStats(timed);
        upload.Timed = std::move(timed);
    }
    return upload;
}

// Takes the amounts an upload carried in Unsent, not its totals. With 5 unsent and 3 sent, 2
// remain; a negative sent amount counts as 0, so it cannot raise the rest.
void StatisticsSync::GeneralWritten(const FrontEnd::Statistics& sent)
{
    // Games that ended while the write was under way stay unsent.
    FrontEnd::Statistics left;
    for (const std::string_view key : FrontEnd::StatisticsKeys::Keys)
    {
        const int remaining = _unsent.GetStatisticForKey(key) - std::max(0, sent.GetStatisticForKey(key));
        if (remaining > 0)
            left.SetStatisticForKey(key, remaining);
    }
    _unsent = std::move(left);
    SaveUnsent();
}

StatisticsUpload StatisticsSync::GeneralUpload(const std::vector<std::string_view>& missing) const
{
    StatisticsUpload upload;
    for (const std::string_view key : FrontEnd::StatisticsKeys::Keys)
    {
        const int unsent = _unsent.GetStatisticForKey(key);
        // Skips keys with nothing new, unless the account lacks them.
        if (unsent <= 0 && std::ranges::find(missing, key) == missing.end())
            continue;
        // General carries the new total and Unsent the part of it not yet confirmed: a total of 43
        // with 3 unsent gives 43 and 3. The caller needs the second to settle the write in
        // GeneralWritten.
        upload.General.push_back({std::string(key), _statistics.GetGeneralStatisticForKey(key)});
        if (unsent > 0)
            upload.Unsent.SetStatisticForKey(key, unsent);
    }
    return upload;
}

bool StatisticsSync::HasUnsent() const
{
    return std::ranges::any_of(FrontEnd::StatisticsKeys::Keys,
                               [this](std::string_view key) { return _unsent.GetStatisticForKey(key) > 0; });
}

void StatisticsSync::SaveUnsent()
{
    // The file exists only while something is unsent, so a later run does not load counts that
    // have been written.
    if (HasUnsent())
        _unsent.WriteToStorage(_storage, UnsentFilename);
    else if (_storage.Exists(UnsentFilename))
        _storage.Delete(UnsentFilename);
}

std::vector<std::vector<FrontEnd::StatPair>> StatisticsSync::Batches(const std::vector<FrontEnd::StatPair>& updates)
{
    std::vector<std::vector<FrontEnd::StatPair>> batches;
    // Splits the updates in order, the last batch taking the rest. If MaxBatchSize were 10, 23
    // updates would give 10, 10 and 3; no updates give no batches.
    for (std::size_t start = 0; start < updates.size(); start += MaxBatchSize)
    {
        const auto first = updates.begin() + static_cast<std::ptrdiff_t>(start);
        batches.emplace_back(
            first, first + static_cast<std::ptrdiff_t>(std::min<std::size_t>(MaxBatchSize, updates.size() - start)));
    }
    return batches;
}
}
