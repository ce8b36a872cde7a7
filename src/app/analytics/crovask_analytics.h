#pragma once

#include "app/analytics/analytics.h"
#include "runtime/subscription.h"

namespace Crovask::App
{
class IPlayerPrefs;

/// The game's catalogue of analytics events: it listens to the hubs and turns each occurrence into one named event.
class CrovaskAnalytics final : public AsyncService
{
public:
    CrovaskAnalytics(CoroutineRunner& runner, IAnalytics& analytics, const IPlayerPrefs& playerPrefs)
        : AsyncService(runner, {&analytics}), _analytics(analytics), _playerPrefs(playerPrefs)
    {}

private:
    Task<> LoadRoutine() override;
    void ListenToTheGame();
    void ListenToTheProfileScreens();

    /// Sends the event whenever the hub raises it, with the hub's arguments under the keys.
    template <class Hub, class... Keys>
    void Forward(Hub& hub, const char* eventName, Keys... keys);

    void Post(const std::string& eventName, const AnalyticsProperties& own);
    std::string ScreenResolution() const;

    IAnalytics& _analytics;
    const IPlayerPrefs& _playerPrefs;
    Subscriptions _subscriptions;
};
}
