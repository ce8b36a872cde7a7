/*
 * Declares the interface through which analytics events are sent, a version that does nothing, and
 * one that hands events to a platform's client library. An event carries a name, its own
 * properties and those of the user. The settings tell which route a platform uses, and the
 * configuration holds the key and the tracking switches.
 */
#pragma once

#include "app/platform/application.h"
#include "app/services/async_service.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Crovask::App
{
using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;
using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsSettings
{
    static constexpr std::string_view PrefsKeySendUserData = "analytics_user_data";

    // True on a platform that has either route: the embedded library on mobile, the REST interface
    // on standalone and Switch.
    static bool Enabled() { return UseRESTAPI() || UseEmbeddedSDK(); }
    static bool UseEmbeddedSDK() { return PlatformInfo().IsMobile(); }
    static bool UseRESTAPI()
    {
        return PlatformInfo().IsStandalone() || PlatformInfo().GetPlatform() == RuntimePlatform::Switch;
    }
};

struct AmplitudeConfig
{
    std::string ApplicationVersion;
    std::string APIKey;
    // Both switches start as false, so use of the IP address and the user id must be asked for.
    bool EnableIPaddress = false;
    bool EnableUserID = false;
};

/// Sends product-analytics events, once it is ready. The caller never hears whether one arrived.
class IAnalytics : public AsyncService
{
public:
    virtual void LogEvent(const std::string& name, const AnalyticsProperties& props,
                          const AnalyticsProperties& userProps) = 0;

protected:
    using AsyncService::AsyncService;
};

// Accepts the same calls as a real service and drops them, so callers need no test for disabled
// analytics.
class NullAnalytics final : public IAnalytics
{
public:
    explicit NullAnalytics(CoroutineRunner& runner) : IAnalytics(runner) {}

    void LogEvent(const std::string&, const AnalyticsProperties&, const AnalyticsProperties&) override {}
};

/// What we need of a mobile platform's own analytics library. A port supplies it.
class IAnalyticsClient
{
public:
    virtual ~IAnalyticsClient() = default;

    virtual void Initialise(const std::string& apiKey) = 0;
    virtual void SetTrackingOption(const std::string& name, bool value) = 0;
    virtual void ClearUserId() = 0;
    virtual void SetUserProperties(const AnalyticsProperties& properties) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsProperties& properties) = 0;
};

class AmplitudeAnalytics final : public IAnalytics
{
public:
    AmplitudeAnalytics(AmplitudeConfig config, CoroutineRunner& runner, IAnalyticsClient& client)
        : IAnalytics(runner), _config(std::move(config)), _amplitude(client)
    {}

    void LogEvent(const std::string& name, const AnalyticsProperties& props,
                  const AnalyticsProperties& userProps) override;

private:
    Task<> LoadRoutine() override;

    AmplitudeConfig _config;
    // Held by reference and not owned, so the client must outlive this object.
    IAnalyticsClient& _amplitude;
};
}
