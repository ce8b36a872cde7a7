#pragma once

#include "app/analytics/analytics.h"

#include <deque>

namespace Crovask::App
{
class CvkLocalisationService;
class GameSessionService;
class IPlayerPrefs;
class WebRequestHandler;

/// Posts events itself: in order, one at a time and at most one a second. An event is tried again until the service
/// takes it or refuses it for good. Those still waiting when the game ends are lost.
class AmplitudeRESTAnalytics final : public IAnalytics
{
public:
    /// While this many are waiting, new events are dropped.
    static constexpr std::size_t MaxCachedEvents = 1000;

    AmplitudeRESTAnalytics(AmplitudeConfig config, std::string address, CoroutineRunner& runner,
                           const CvkLocalisationService& localisation, const GameSessionService& gameSession,
                           WebRequestHandler& webRequestHandler, IPlayerPrefs& playerPrefs);

    void LogEvent(const std::string& name, const AnalyticsProperties& props,
                  const AnalyticsProperties& userProps) override;

private:
    Task<> LoadRoutine() override;
    Task<> PostCachedEvents();
    std::string DeviceId();
    std::string CreateRequestBody(const std::string& record) const;

    AmplitudeConfig _config;
    std::string _address;
    const CvkLocalisationService& _localisation;
    const GameSessionService& _gameSession;
    WebRequestHandler& _webRequestHandler;
    IPlayerPrefs& _playerPrefs;
    std::deque<std::string> _cachedEvents;
    bool _isPosting = false;
    std::uint32_t _eventId = 0;
};
}
