/*
 * Counts and times play sessions and stores them under one key. Initialize reads what is stored
 * and then starts a session; suspending notes the time and saves, and resuming compares against
 * that time to decide whether a new session begins.
 */
#include "app/services/game_session_service.h"

#include "app/platform/application.h"
#include "app/storage/storage.h"

namespace Crovask::App
{
namespace
{
const std::string SessionFile = "session";

// One function serves reading and writing: the time goes out to text and is parsed back, so an
// unreadable text is refused in either direction.
void DescribeTime(Archive& archive, std::string_view name, QDateTime& time)
{
    std::string text = time.toString(Qt::ISODateWithMs).toStdString();
    archive.Member(name, text);
    time = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
    if (!time.isValid())
        archive.Refuse(fmt::format("{} is not a time", name));
}
}

QDateTime GameSessionData::Never()
{
    return QDate(1, 1, 1).startOfDay(Qt::UTC);
}

std::int64_t GameSessionData::DaysSinceLastUserReviewDialogDisplay() const
{
    // The cast drops the part of a day, so 36 hours count as 1.
    const std::chrono::seconds elapsed(LastUserReviewDialogDisplayTimestamp.secsTo(QDateTime::currentDateTimeUtc()));
    return std::chrono::duration_cast<std::chrono::days>(elapsed).count();
}

void GameSessionData::Describe(Archive& archive)
{
    archive.Member("sessionCount", SessionCount);
    DescribeTime(archive, "sessionStartTimestamp", SessionStartTimestamp);
    DescribeTime(archive, "lastSessionStartTimestamp", LastSessionStartTimestamp);
    DescribeTime(archive, "lastUserReviewDialogDisplayTimestamp", LastUserReviewDialogDisplayTimestamp);
}

void GameSessionService::Initialize()
{
    if (_storage.Exists(SessionFile))
        _data = _storage.LoadDictionary<GameSessionData>(SessionFile);
    StartSession();
}

void GameSessionService::OnSuspend()
{
    _suspendTime = Application::Current().RealTime();
    SaveToStorage();
}

void GameSessionService::OnResume()
{
    // The comparison is strict: with a limit of 30 seconds, 30 away keeps the session and 31
    // renews it.
    if (_suspendTime && Application::Current().RealTime() - *_suspendTime > _config.SessionRenewalTimeLimit)
    {
        _suspendTime.reset();
        StartSession();
        // Raised after the new ID and data are in place, so listeners read the new session.
        SessionRegenerated.Raise();
    }
    if (_config.PerformOnSessionResumeAnalytics)
        _config.PerformOnSessionResumeAnalytics();
}

void GameSessionService::StartSession()
{
    _sessionId = NewGuid();
    // The old start moves to the last start as the new one takes its place.
    _data.LastSessionStartTimestamp = std::exchange(_data.SessionStartTimestamp, QDateTime::currentDateTimeUtc());
    ++_data.SessionCount;
    _data.GamesPlayedThisSession = 0;
    SaveToStorage();
}

void GameSessionService::SaveToStorage()
{
    _storage.SaveDictionary(_data, SessionFile);
}

std::uint32_t GameSessionService::DJBHash(std::string_view text)
{
    // Unsigned arithmetic wraps at 32 bits, and the cast keeps letters above 127 positive on every
    // platform. "a" gives 5381 * 33 + 97 = 177670.
    std::uint32_t hash = 5381;
    for (const char letter : text)
        hash = hash * 33 + static_cast<std::uint8_t>(letter);
    return hash;
}
}
