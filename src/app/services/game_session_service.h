#pragma once

#include "runtime/event.h"
#include "runtime/scheduler.h"

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Crovask
{
class Archive;
}

namespace Crovask::App
{
class IStorage;

struct GameSessionData
{
    void Describe(Archive& archive);

    /// What a time holds until it is first set.
    static QDateTime Never();

    /// Whole days.
    std::int64_t DaysSinceLastUserReviewDialogDisplay() const;

    std::uint32_t SessionCount = 0;
    QDateTime SessionStartTimestamp = Never();
    QDateTime LastSessionStartTimestamp = Never();
    QDateTime LastUserReviewDialogDisplayTimestamp = Never();
    /// Not stored.
    std::uint32_t GamesPlayedThisSession = 0;
};

/// A play session lasts from launch until the player has been away for longer than the renewal limit.
class GameSessionService
{
public:
    struct Config
    {
        Seconds SessionRenewalTimeLimit{30};
        /// Optional. Called at every return, after any renewal.
        std::function<void()> PerformOnSessionResumeAnalytics{};
    };

    GameSessionService(Config config, IStorage& storage) : _config(std::move(config)), _storage(storage) {}

    void Initialize();
    void OnSuspend();
    void OnResume();

    const std::string& SessionId() const { return _sessionId; }
    std::uint32_t SessionIdHash() const { return _sessionId.empty() ? 0 : DJBHash(_sessionId); }
    const GameSessionData& SessionData() const { return _data; }

    static std::uint32_t DJBHash(std::string_view text);

    /// A new session has replaced the last.
    Event<> SessionRegenerated;

private:
    void StartSession();
    void SaveToStorage();

    Config _config;
    IStorage& _storage;
    GameSessionData _data;
    std::string _sessionId;
    std::optional<Seconds> _suspendTime;
};
}
