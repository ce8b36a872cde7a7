#pragma once

#include <chrono>
#include <optional>
#include <vector>

namespace Crovask::Server::Relay
{
/// The busy share at which an I/O thread makes no new rooms, read from the thread's own core.
///
/// How busy a core may be before what it runs begins to wait depends on the core: a fast one that nothing else uses
/// keeps its events on time at a share of nine tenths, where one that another program shares is late at three quarters.
/// So the bound starts at the node's own, `least`, and a thread that stood near it for half a window or more, running
/// on time there, raises it a step, up to `most`; a thread that runs late lowers it again, as does one that stays well
/// below it, so that a bound raised in a quiet hour is not what a busy one meets. It never falls below `least`: that is
/// the node's word for what any core holds.
///
/// What tells is how late the thread's own timer runs: the delay that every event read on it meets behind the work
/// before it. Taken at the 95th percentile of a window, one stall of the machine counts for little; but a run that
/// comes long after it was due stands for every run that fell due meanwhile, so that a thread behind for a third of a
/// window is not on time for having run late only once.
class BusyBound
{
public:
    using Clock = std::chrono::steady_clock;

    /// What one window of the thread showed.
    struct Window
    {
        /// The highest busy share in it, from 0 to 1.
        double PeakShare = 0;
        /// How late the thread's timer ran, at the 95th percentile of all its runs.
        std::chrono::microseconds Late{0};
        /// And of those at which its share stood near the bound: none where fewer than half of them did, since a
        /// moment at the bound says little of how the thread runs there.
        std::optional<std::chrono::microseconds> LateNearBound;
    };

    /// Run no later than this near the bound and the thread keeps its events on time there. A core's edge is steep
    /// (a fast one held 2,700 rooms at 3 ms and 2,800 at 104 ms), and what it holds moves by a tenth from one hour to
    /// the next, so the bound stops short of where the timer begins to lag, rather than at it.
    static constexpr std::chrono::microseconds OnTime{1000};
    /// Run later than this and what it carries has begun to wait.
    static constexpr std::chrono::microseconds Late{6000};
    /// How far below the bound a share still stands near it, at most; and the share past which a thread is full,
    /// whatever its timer says: one that never idles shows no room to spare.
    static constexpr double Near = 0.05;
    static constexpr double Full = 0.99;
    /// How far one window moves the bound up, or down.
    static constexpr double Step = 0.02;
    /// Below this part of the bound, the thread is well below it.
    static constexpr double WellBelow = 0.9;

    /// `least` and `most` from 0 to 1, a `most` below `least` being `least`; `interval`, how often the thread's timer
    /// runs; `window`, how long each window lasts.
    BusyBound(double least, double most, Clock::duration interval, Clock::duration window);

    /// One run of the thread's timer: when it ran, its busy share then, and how late it came. Once a window has passed,
    /// moves the bound by what it showed.
    void Ran(Clock::time_point now, double share, std::chrono::microseconds late);

    /// Moves the bound by what a window showed.
    void Observe(Window window);

    double Value() const { return _value; }

private:
    /// Whether a share stands near the bound.
    bool NearBound(double share) const;

    double _least;
    double _most;
    double _value;
    Clock::duration _interval;
    Clock::duration _window;

    /// The window under way: since when, how late each run in it came (and those that fell due while it was late),
    /// those of them near the bound, and its highest share.
    /// Whether the last window raised the bound: the rooms let in late in it had not all shown by its end, so the
    /// next window judges them rather than raising again.
    bool _raised = false;
    std::optional<Clock::time_point> _from;
    std::vector<std::chrono::microseconds> _lates;
    std::vector<std::chrono::microseconds> _latesNear;
    double _peak = 0;
};
}
