#pragma once

#include <chrono>
#include <optional>

namespace Crovask::Server::Relay
{
/// The busy share at which an I/O thread makes no new rooms, read from the thread's own core.
///
/// How busy a core may be before what it runs begins to wait depends on the core: a fast one that nothing else uses
/// keeps its events on time at a share of nine tenths, where one that another program shares is late at three quarters.
/// So the bound starts at the node's own, `least`, and a thread that stood near it for half a window or more, running
/// on time raises it a step, up to `most`; a thread that runs late lowers it again, as does one that stays well below
/// it, so that a bound raised in a quiet hour is not what a busy one meets. It never falls below `least`: that is the
/// node's word for what any core holds.
///
/// What tells is how late the thread's own timer runs: the delay that every event read on it meets behind the work
/// before it. Taken at the 95th percentile of a window, one stall of the machine counts for little.
class BusyBound
{
public:
    /// What one window of the thread showed.
    struct Window
    {
        /// The highest busy share in it, from 0 to 1.
        double PeakShare = 0;
        /// How late the thread's timer ran, at the 95th percentile of all its runs.
        std::chrono::microseconds Late{0};
        /// And of those at which its share stood within `Near` of the bound: none where fewer than half of them did,
        /// since a moment at the bound says little of how the thread runs there.
        std::optional<std::chrono::microseconds> LateNearBound;
    };

    /// Run no later than this near the bound and the thread keeps its events on time there.
    static constexpr std::chrono::microseconds OnTime{2000};
    /// Run later than this and what it carries has begun to wait.
    static constexpr std::chrono::microseconds Late{6000};
    /// How far below the bound a share still stands near it.
    static constexpr double Near = 0.05;
    /// How far one window moves the bound up, or down.
    static constexpr double Step = 0.02;
    /// Below this part of the bound, the thread is well below it.
    static constexpr double WellBelow = 0.9;

    /// Both from 0 to 1; a `most` below `least` is `least`.
    BusyBound(double least, double most);

    /// Moves the bound by what the window showed.
    void Observe(Window window);

    double Value() const { return _value; }

private:
    double _least;
    double _most;
    double _value;
};
}
