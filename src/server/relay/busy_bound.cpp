#include "server/relay/busy_bound.h"

#include <algorithm>
#include <utility>

namespace Crovask::Server::Relay
{
namespace
{
/// The runs kept in a window, whatever stalls it meets: a window of a second and a half at 25 ms holds 60.
constexpr std::size_t MostRuns = 512;

/// The 95th percentile of what a window kept; none of nothing.
std::chrono::microseconds Percentile95(std::vector<std::chrono::microseconds>& lates)
{
    if (lates.empty())
        return {};
    const auto at = lates.begin() + static_cast<std::ptrdiff_t>((lates.size() * 95 + 99) / 100 - 1);
    std::nth_element(lates.begin(), at, lates.end());
    return *at;
}
}

BusyBound::BusyBound(double least, double most, Clock::duration interval, Clock::duration window)
    : _least(least), _most(std::max(least, most)), _value(least), _interval(interval), _window(window)
{}

bool BusyBound::NearBound(double share) const
{
    // Near is nearer for a small bound, so that a thread at rest does not stand near one of a few percent.
    return share >= _value - std::min(Near, _value * (1 - WellBelow)) && share < Full;
}

void BusyBound::Ran(Clock::time_point now, double share, std::chrono::microseconds late)
{
    if (!_from)
        _from = now;
    _peak = std::max(_peak, share);
    // A run that came late stands as well for those that fell due meanwhile, each as late as it would have been.
    const bool near = NearBound(share);
    const auto interval = std::chrono::duration_cast<std::chrono::microseconds>(_interval);
    for (auto each = late; _lates.size() < MostRuns; each -= interval)
    {
        _lates.push_back(std::max(each, std::chrono::microseconds{0}));
        if (near)
            _latesNear.push_back(_lates.back());
        if (interval.count() <= 0 || each <= interval)
            break;
    }
    // A window is as long as a new room's load takes to show: one spent at the bound shows what the rooms taken up to
    // it cost, and the next what those taken at a raised bound do.
    if (now - *_from < _window)
        return;
    Window window{.PeakShare = _peak, .Late = Percentile95(_lates)};
    if (_latesNear.size() * 2 >= _lates.size() && !_latesNear.empty())
        window.LateNearBound = Percentile95(_latesNear);
    Observe(window);
    _from = now;
    _lates.clear();
    _latesNear.clear();
    _peak = 0;
}

void BusyBound::Observe(Window window)
{
    const bool raised = std::exchange(_raised, false);
    if (window.Late > Late)
        _value -= Step;
    // Only a window spent near the bound says what the core does there: on an idle thread, running on time tells
    // nothing of how it would run at nine tenths.
    else if (window.LateNearBound && *window.LateNearBound <= OnTime)
    {
        if (!raised)
        {
            _value += Step;
            _raised = true;
        }
    }
    else if (window.PeakShare < _value * WellBelow)
        _value -= Step / 2;
    _value = std::clamp(_value, _least, _most);
}
}
