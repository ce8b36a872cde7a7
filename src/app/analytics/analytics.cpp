/*
 * Passes events on to a mobile analytics client, after a start-up step that initialises it.
 */
#include "app/analytics/analytics.h"

namespace Crovask::App
{
void AmplitudeAnalytics::LogEvent(const std::string& name, const AnalyticsProperties& props,
                                  const AnalyticsProperties& userProps)
{
    _amplitude.SetUserProperties(userProps);
    _amplitude.LogEvent(name, props);
}

Task<> AmplitudeAnalytics::LoadRoutine()
{
    _amplitude.Initialise(_config.APIKey);
    // The option is phrased as a ban, so the setting is negated.
    _amplitude.SetTrackingOption("disableIPAddress", !_config.EnableIPaddress);
    if (!_config.EnableUserID)
        _amplitude.ClearUserId();
    _amplitude.LogEvent("session_start", {});
    co_await NextFrame();
}
}
