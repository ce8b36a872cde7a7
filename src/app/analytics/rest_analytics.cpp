/*
 * Turns each logged event into a JSON record at once, and delivers the records over HTTP from a
 * single background coroutine. `LogEvent` adds to the back of the queue and starts the coroutine
 * if none is running. `PostCachedEvents` works from the front until the queue is empty and then
 * ends, so a later event starts it again. `_isPosting` is the shared flag that keeps it to one
 * coroutine. A record never changes once queued, but its upload time and checksum are made afresh
 * for each attempt.
 */
#include "app/analytics/rest_analytics.h"

#include "app/services/game_session_service.h"
#include "app/services/web_request_handler.h"
#include "app/storage/player_prefs.h"
#include "app/text/localisation_service.h"

#include <QCryptographicHash>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Crovask::App
{
namespace
{
using Json = nlohmann::ordered_json;

constexpr std::string_view APIVersion = "2";

/// Milliseconds from 08:00 UTC on 1 January 1970, not from midnight. Recorded data has always used that base.
std::int64_t EpochTime()
{
    using namespace std::chrono;
    return round<milliseconds>(system_clock::now().time_since_epoch() - hours(8)).count();
}

/// Cut at the third space, or at the last when there are fewer. The version keeps that space.
std::pair<std::string, std::string> OperatingSystemNameAndVersion()
{
    const std::string& text = Application::Current().OperatingSystem;
    std::size_t cut = text.find(' ');
    if (cut == std::string::npos)
        return {text, text};
    // "Windows 11 Version 23H2" has spaces at 7, 10 and 18, so the cut moves to 18 and gives
    // "Windows 11 Version" and " 23H2". "Ubuntu 22.04" stays cut at its only space.
    for (int spaces = 1; spaces < 3 && text.find(' ', cut + 1) != std::string::npos; ++spaces)
        cut = text.find(' ', cut + 1);
    return {text.substr(0, cut), text.substr(cut)};
}

Json ToJson(const AnalyticsProperties& properties)
{
    // Starts as an object because a default `Json` is null: an event without properties must still
    // send {}.
    Json object = Json::object();
    for (const auto& [key, value] : properties)
        object[key] = std::visit([](const auto& held) { return Json(held); }, value);
    return object;
}

std::string Md5Sum(const std::string& text)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5).toHex().toStdString();
}

bool IsWorthTryingAgain(const PostResult& result)
{
    constexpr int RequestTimeout = 408;
    constexpr int TooManyRequests = 429;
    // A 404 gives 404 / 100 == 4 and is final, so the event is dropped. A 429 or a 503 leaves it
    // in the queue.
    const bool isRefused = result.Code / 100 == 4 && result.Code != RequestTimeout && result.Code != TooManyRequests;
    return !result.Succeeded && !isRefused;
}
}

AmplitudeRESTAnalytics::AmplitudeRESTAnalytics(AmplitudeConfig config, std::string address, CoroutineRunner& runner,
                                               const CvkLocalisationService& localisation,
                                               const GameSessionService& gameSession,
                                               WebRequestHandler& webRequestHandler, IPlayerPrefs& playerPrefs)
    : IAnalytics(runner, {&localisation}),
      _config(std::move(config)),
      _address(std::move(address)),
      _localisation(localisation),
      _gameSession(gameSession),
      _webRequestHandler(webRequestHandler),
      _playerPrefs(playerPrefs)
{}

Task<> AmplitudeRESTAnalytics::LoadRoutine()
{
    LogEvent("session_start", {}, {});
    co_return;
}

void AmplitudeRESTAnalytics::LogEvent(const std::string& name, const AnalyticsProperties& props,
                                      const AnalyticsProperties& userProps)
{
    const auto [osName, osVersion] = OperatingSystemNameAndVersion();
    // Language, session and time are read here, so they describe the moment of the event even if
    // it is posted much later. The id goes up for dropped events too, which leaves a gap in the
    // numbers.
    const Json record = {
        {"event_type", name},
        {"event_id", _eventId++},
        {"timestamp", EpochTime()},
        {"user_id", nullptr},
        {"device_id", DeviceId()},
        {"device_manufacturer", ""},
        {"version_name", _config.ApplicationVersion},
        {"os_name", osName},
        {"os_version", osVersion},
        {"platform", "Windows"}, // The reports file every build that posts its own events under this one name.
        {"language", IsoCode(_localisation.CurrentLanguage())},
        {"device_model", Application::Current().DeviceModel},
        {"session_id", _gameSession.SessionIdHash()},
        {"user_properties", ToJson(userProps)},
        {"event_properties", ToJson(props)},
    };
    // Broken UTF-8 in a name or property is replaced; the default handler would throw out of
    // `LogEvent`.
    if (_cachedEvents.size() < MaxCachedEvents)
        _cachedEvents.push_back(record.dump(-1, ' ', false, Json::error_handler_t::replace));
    // `exchange` returns the old flag, so only the call that finds it false starts the coroutine.
    // The record must be queued first, because the coroutine ends when it finds nothing waiting.
    if (!std::exchange(_isPosting, true))
        Runner().Run([this] { return PostCachedEvents(); });
}

Task<> AmplitudeRESTAnalytics::PostCachedEvents()
{
    const HttpHeaders headers{{"Content-Type", "application/x-www-form-urlencoded"}};
    while (!_cachedEvents.empty())
    {
        Task<> pause = Delay(Seconds(1));
        // Events logged during this wait go to the back, so the front is still the posted record
        // when it is popped.
        const PostResult result =
            co_await _webRequestHandler.Post(_address, CreateRequestBody(_cachedEvents.front()), headers);
        if (!IsWorthTryingAgain(result))
            _cachedEvents.pop_front();
        // Also awaited after a failure and after the last record. An event logged meanwhile is
        // picked up by this loop, as `_isPosting` is still true.
        co_await pause;
    }
    _isPosting = false;
}

std::string AmplitudeRESTAnalytics::DeviceId()
{
    constexpr std::string_view Key = "device_id";
    if (!_playerPrefs.HasKey(Key))
        _playerPrefs.SetString(Key, NewGuid());
    return _playerPrefs.GetString(Key);
}

std::string AmplitudeRESTAnalytics::CreateRequestBody(const std::string& record) const
{
    const std::string events = "[" + record + "]";
    const std::int64_t time = EpochTime();
    // The checksum covers the events before URL escaping, and the same `time` that is sent as
    // upload_time. A second clock reading could differ and make the two disagree.
    const std::string checksum = Md5Sum(fmt::format("{}{}{}{}", APIVersion, _config.APIKey, events, time));
    return fmt::format("e={}&upload_time={}&checksum={}&client={}&v={}", EscapeUrl(events), time, checksum,
                       _config.APIKey, APIVersion);
}
}
