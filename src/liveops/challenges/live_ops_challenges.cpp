/*
 * Fetches the challenge set, keeps it in memory and in storage, and turns it into rows for the
 * screen and rank rewards. A sign-in starts DownloadChallenges, which goes to the server only when
 * neither memory nor storage holds a recent enough set. Apart from that, loaded statistics and
 * ranks pass through the gate, which calls ProcessChallenges once both have come. That measures
 * each challenge through Row, which builds the displayed map and also adds to the shared list of
 * rewards handed to the ranks component at the end.
 */
#include "liveops/challenges/live_ops_challenges.h"

#include "app/storage/storage.h"
#include "front_end/statistics/cvk_statistics_service.h"
#include "liveops/backend/live_ops_services.h"
#include "liveops/client/live_ops_debug.h"
#include "liveops/client/live_ops_error_codes.h"
#include "liveops/stats_sync/statistics_sync_service.h"
#include "runtime/archive.h"

#include <QDateTime>
#include <QVariantMap>

namespace Crovask::LiveOps
{
using namespace LiveOps::Backend;

namespace
{
/// What is kept of a download: its challenges, and the start of the day that they were set for.
struct CachedChallenges
{
    void Describe(Archive& archive)
    {
        archive.Member("LastAccessTime", LastAccessTime);
        archive.Member("Challenges", Challenges);
    }

    std::int64_t LastAccessTime = 0;
    LiveOps::Backend::Challenges Challenges;
};

std::int64_t Now()
{
    return QDateTime::currentSecsSinceEpoch();
}
}

void LiveOpsChallenges::Start()
{
    if (_sync)
        _statsLoaded = _sync->OnStatsLoaded.Subscribe([this] { _gate.StatisticsLoaded(); });
    if (LiveOpsRanks* ranks = _ranks)
        _ranksLoaded = ranks->RanksFinishedDownloading.Subscribe([this] { _gate.RanksLoaded(); });
    if (LiveOpsSSO* signIn = _signIn)
    {
        _login = signIn->OnLogin.Subscribe([this](const LoggedInUser&) {
            // Clearing the gate first makes the new player's challenges wait for his own
            // statistics and ranks, not those that arrived for the player before him.
            _gate.Reset();
            DownloadChallenges();
        });
        // A sign-in that finished before the subscription above raises no event here, so it is
        // picked up by asking.
        if (signIn->IsLoggedIn())
            DownloadChallenges();
    }
}

void LiveOpsChallenges::DownloadChallenges()
{
    if (!_gameOps || !_storage)
        return;
    // The file is read only while memory holds no set; after that the copy in memory decides.
    if (!_challenges && _storage->Exists(CACHED_CHALLENGES_FILENAME))
    {
        const auto cached = _storage->LoadDictionary<CachedChallenges>(CACHED_CHALLENGES_FILENAME);
        // Kept until a day after the start of the day they were set for.
        if (Now() - cached.LastAccessTime <= DOWNLOAD_CHALLENGES_CACHE_TIME)
            _challenges = cached.Challenges;
    }
    // Age counts from the daily reset, not from the moment of download: a set whose day began at
    // 1000 is used up to and including 87400.
    if (_challenges && Now() - _challenges->Daily.lastReset <= DOWNLOAD_CHALLENGES_CACHE_TIME)
        return;
    Run([this] { return Download(); });
}

Task<> LiveOpsChallenges::Download()
{
    const Answer<Challenges> challenges = co_await _gameOps->GetChallenges();
    if (challenges)
    {
        Cache(*challenges);
        co_return;
    }
    // A failure leaves the earlier set in place and only fills in the error text, which the next
    // successful download clears.
    LiveOpsDebug::LogError(challenges.Failure(), "GetChallenges");
    _challengeErrors = LiveOpsErrorCodes::GetLocalisedError("sso_error_challenges", challenges.Failure(), *_localiser);
}

void LiveOpsChallenges::Cache(const Challenges& challenges)
{
    _challenges = challenges;
    _challengeErrors = "";
    _storage->SaveDictionary(CachedChallenges{challenges.Daily.lastReset, challenges}, CACHED_CHALLENGES_FILENAME);
}

void LiveOpsChallenges::ProcessChallenges()
{
    // The gate knows nothing of the download, so it can open before there is a set to measure.
    if (!_challenges || !_statistics)
        return;
    using enum FrontEnd::CvkStatisticsService::Period;
    std::vector<RankReward> rewards;
    QVariantList timed;
    QVariantList persistent;
    for (const auto& [list, period] : {std::pair(&_challenges->Daily, Daily), std::pair(&_challenges->Weekly, Weekly),
                                       std::pair(&_challenges->Monthly, Monthly)})
    {
        for (const Challenge& challenge : list->challenges)
            timed.push_back(Row(challenge, ToNumber(period), list->nextReset, rewards));
    }
    // Persistent challenges have no reset; the 0 is never read, because Row works out time only
    // for the other periods.
    for (const Challenge& challenge : _challenges->Persistent.challenges)
        persistent.push_back(Row(challenge, ToNumber(Persistent), 0, rewards));
    _timedRows = timed;
    _persistentRows = persistent;
    if (LiveOpsRanks* ranks = _ranks)
        ranks->AwardPlayerRanks(rewards);
}

QVariantMap LiveOpsChallenges::Row(const Challenge& challenge, int period, std::int64_t nextReset,
                                   std::vector<RankReward>& rewards) const
{
    using Period = FrontEnd::CvkStatisticsService::Period;
    const bool persistent = period == ToNumber(Period::Persistent);
    const int value = persistent ? _statistics->GetGeneralStatisticForKey(challenge.stat)
                                 : _statistics->GetTimedStat(static_cast<Period>(period), challenge.stat);
    const bool reached = value >= challenge.amount;
    // Unreached ranks are listed too, with their flag false, so the receiver must look at Reached.
    for (const Reward& reward : challenge.rewards)
    {
        if (reward.type == "Rank")
            rewards.push_back({reward.id, reached});
    }
    std::string timeLeft;
    int shown = Progress(value, challenge.amount);
    if (!persistent)
    {
        const TimeLeft left = TimeLeft::Until(nextReset, Now());
        switch (left.In)
        {
        case TimeLeft::Unit::OutOfTime:
            timeLeft = _localiser->GetText("sso_challenges_out_of_time");
            // An expired row shows an empty bar, and for an amount above 0 the map's "reached"
            // turns false with it. With value 12 and amount 10, the row says 0 / 10, while the
            // reward added above keeps its reached flag.
            shown = 0;
            break;
        case TimeLeft::Unit::Hours:
            timeLeft = _localiser->GetText("sso_challenges_time_left_hours", {{"{n}", std::to_string(left.Count)}});
            break;
        case TimeLeft::Unit::Days:
            timeLeft = _localiser->GetText("sso_challenges_time_left_days", {{"{n}", std::to_string(left.Count)}});
            break;
        }
    }
    const std::string statName = _statistics->TryGetLocalisedStatName(challenge.stat);
    return {{"title", QString::fromStdString(challenge.title)},
            {"description", QString::fromStdString(challenge.description)},
            {"amount", challenge.amount},
            {"progress", shown},
            {"label", QString::fromStdString(fmt::format("{} / {} {}", shown, challenge.amount, statName))},
            {"timeLeft", QString::fromStdString(timeLeft)},
            {"reached", reached && shown >= challenge.amount}};
}
}
