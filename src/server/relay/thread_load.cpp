#include "server/relay/thread_load.h"

#include "server/transport/server_log.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Crovask::Server::Relay
{
namespace asio = boost::asio;

namespace
{
/// How often the thread's timer runs: often enough to see a backlog before it is long, rare enough to cost nothing.
constexpr auto Interval = std::chrono::milliseconds(25);
/// Late for this long and the thread is busy; on time for this long and it is free again. The two differ so that a
/// thread on the edge does not change its word with every run.
constexpr auto LateFor = std::chrono::milliseconds(500);
constexpr auto OnTimeFor = std::chrono::seconds(1);
/// The busy share is taken over this much of the recent past.
constexpr auto ShareWindow = std::chrono::milliseconds(500);
/// How long a new room's load may take to show in the share: its members join and begin to send, and the window
/// takes them in.
constexpr auto Settling = std::chrono::milliseconds(1500);
/// A thread that said its share was at the bound says it has room again only below this part of the bound.
constexpr double EasedShare = 0.9;
}

ThreadLoad::ThreadLoad(asio::io_context& context, Bounds bounds, std::size_t index)
    : _context(context), _timer(context), _bounds(bounds), _index(index)
{}

ThreadLoad::~ThreadLoad()
{
    if (_schedStat >= 0)
        close(_schedStat);
}

void ThreadLoad::Start()
{
    asio::post(_context, [self = shared_from_this()] { self->Arm(); });
}

void ThreadLoad::Stop()
{
    {
        const std::scoped_lock lock(_mutex);
        _closed = true;
    }
    asio::post(_context, [self = shared_from_this()] {
        self->_stopped = true;
        self->_timer.cancel();
        self->Serve(Clock::now());
    });
}

ThreadLoad::Answer ThreadLoad::TakeRoom(std::string key, Awaiting awaiting)
{
    const std::scoped_lock lock(_mutex);
    const Clock::time_point now = Clock::now();
    Settle(now);
    // Nobody comes before those who wait: were a room taken at once whenever the thread had one, those in line would
    // get only what the ones who asked later left.
    if (_waiting == 0)
    {
        Ticket taken;
        if (TakeLocked(key, now, taken) == Take::Taken)
            return {.Room = std::move(taken)};
    }
    if (_bounds.Wait.count() <= 0 || !awaiting || _closed)
        return {};
    std::deque<Waiter>& line = _line[key];
    if (line.empty())
        _turns.push_back(key);
    line.push_back({.Until = now + _bounds.Wait, .Then = std::move(awaiting)});
    ++_waiting;
    return {.InLine = true};
}

std::size_t ThreadLoad::Waiting()
{
    const std::scoped_lock lock(_mutex);
    return _waiting;
}

ThreadLoad::Take ThreadLoad::TakeLocked(const std::string& key, Clock::time_point now, Ticket& taken)
{
    if (Busy())
        return Take::Full;
    if (_bounds.BusyPercent > 0)
    {
        const double bound = static_cast<double>(_bounds.BusyPercent) / 100.0;
        const double share = Share();
        const auto recent = static_cast<std::int64_t>(_recent.size());
        const std::int64_t older = std::max<std::int64_t>(_rooms - recent, 0);
        // The share swings from one half second to the next with what the members happen to send and with what
        // else the machine does. A crowd that is refused keeps asking, and would meet every lull: were the bound
        // read at the share of the moment, each lull would let in rooms past it, and the next lull more. So it is
        // read at the highest share of the time a room's load takes to show. Below the bound the share of the moment
        // sets how many come: there a lull lets in no more than the next rise will refuse.
        if (PeakShare() >= bound)
            return Take::Full;
        // Until their load shows, new rooms come at most as many again as the thread had before them, and no more
        // than fill what its share leaves, each costing what an older room costs now on average. That average holds
        // all else the thread does, such as refusing those who come while it is full, so it errs on the safe side;
        // `RoomsAtOnce` rooms may come on an idle thread, so that it errs only so far.
        std::int64_t allowed = older;
        if (share > 0 && older > 0)
            allowed =
                std::min(allowed, static_cast<std::int64_t>(static_cast<double>(older) * (bound - share) / share));
        if (recent >= allowed)
        {
            // Past what the load allows, only the rooms that come at once are left, and each network has its share of
            // them. All of them come on an idle thread, fewer as its share nears the bound: otherwise each second and
            // a half would add as many again to a thread just short of it, while a crowd that is refused tries again.
            const auto atOnce = static_cast<std::int64_t>(
                std::ceil(static_cast<double>(_bounds.RoomsAtOnce) * (bound - share) / bound));
            if (recent >= atOnce)
                return Take::Full;
            const auto found = _recentOf.find(key);
            if (found != _recentOf.end() && found->second >= _bounds.RoomsAtOncePerAddress)
                return Take::NetworkHasItsShare;
        }
    }
    ++_rooms;
    ++_recentOf[key];
    _recent.push_back({.At = now, .Key = key});
    taken = {.At = now, .Key = key};
    return Take::Taken;
}

void ThreadLoad::Serve(Clock::time_point now)
{
    std::vector<std::pair<Awaiting, std::optional<Ticket>>> told;
    {
        const std::scoped_lock lock(_mutex);
        if (_waiting == 0)
            return;
        Settle(now);
        // Those whose wait is over are told so, wherever their network's turn stands.
        for (auto line = _line.begin(); line != _line.end();)
        {
            std::deque<Waiter>& waiters = line->second;
            while (!waiters.empty() && (waiters.front().Until <= now || _closed))
            {
                told.emplace_back(std::move(waiters.front().Then), std::nullopt);
                waiters.pop_front();
                --_waiting;
            }
            if (!waiters.empty())
            {
                ++line;
                continue;
            }
            std::erase(_turns, line->first);
            line = _line.erase(line);
        }
        // Then the networks take their turns, one room each, for as long as the thread takes rooms: a network that
        // has its share of those that come at once waits for its next turn, and the others go on.
        std::size_t passed = 0;
        while (!_turns.empty() && passed < _turns.size())
        {
            const auto line = _line.find(_turns.front());
            Ticket taken;
            const Take take = TakeLocked(line->first, now, taken);
            if (take == Take::Full)
                break;
            std::string key = std::move(_turns.front());
            _turns.pop_front();
            if (take == Take::NetworkHasItsShare)
            {
                ++passed;
                _turns.push_back(std::move(key));
                continue;
            }
            passed = 0;
            told.emplace_back(std::move(line->second.front().Then), std::move(taken));
            line->second.pop_front();
            --_waiting;
            if (line->second.empty())
                _line.erase(line);
            else
                _turns.push_back(std::move(key));
        }
    }
    for (auto& [then, room] : told)
        then(std::move(room));
}

void ThreadLoad::ReturnRoom(const Ticket& ticket)
{
    const std::scoped_lock lock(_mutex);
    --_rooms;
    // A room that has closed, or was never made, adds no load: it leaves the recent ones if it is still among them.
    // They are in the order they were taken; of two taken at the same moment by the same network, either will do.
    auto found = std::ranges::lower_bound(_recent, ticket.At, {}, &Ticket::At);
    while (found != _recent.end() && found->At == ticket.At && found->Key != ticket.Key)
        ++found;
    if (found == _recent.end() || found->At != ticket.At)
        return;
    _recent.erase(found);
    if (const auto of = _recentOf.find(ticket.Key); of != _recentOf.end() && --of->second == 0)
        _recentOf.erase(of);
}

void ThreadLoad::Settle(Clock::time_point now)
{
    while (!_recent.empty() && now - _recent.front().At >= Settling)
    {
        if (const auto of = _recentOf.find(_recent.front().Key); of != _recentOf.end() && --of->second == 0)
            _recentOf.erase(of);
        _recent.pop_front();
    }
}

void ThreadLoad::Arm()
{
    if (_stopped)
        return;
    _timer.expires_after(Interval);
    _timer.async_wait([self = shared_from_this()](boost::system::error_code error) {
        if (!error)
            self->Ran(self->_timer.expiry());
    });
}

void ThreadLoad::Ran(Clock::time_point due)
{
    const Clock::time_point now = Clock::now();
    if (_bounds.Lag.count() > 0)
        WatchLag(due, now);
    if (_bounds.BusyPercent > 0)
        WatchShare(now);
    Serve(now);
    Arm();
}

void ThreadLoad::WatchLag(Clock::time_point due, Clock::time_point now)
{
    const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(now - due);
    if (late > _bounds.Lag)
    {
        // One long stall counts as much as many short ones: the thread has been behind since the run was due.
        _onTimeSince.reset();
        if (!_lateSince)
            _lateSince = due;
        if (!Busy() && now - *_lateSince >= LateFor)
        {
            _busy.store(true, std::memory_order_relaxed);
            ServerLog::Warning("The relay's thread {} runs {} ms late: it makes no new rooms until it keeps up", _index,
                               late.count());
        }
    }
    else
    {
        _lateSince.reset();
        if (!_onTimeSince)
            _onTimeSince = now;
        if (Busy() && now - *_onTimeSince >= OnTimeFor)
        {
            _busy.store(false, std::memory_order_relaxed);
            ServerLog::Info("The relay's thread {} keeps up again and makes new rooms", _index);
        }
    }
}

void ThreadLoad::WatchShare(Clock::time_point now)
{
    const Sample sample{.At = now, .Busy = BusyTime()};
    if (_sampled == _samples.size())
    {
        _oldest = (_oldest + 1) % _samples.size();
        --_sampled;
    }
    _samples[(_oldest + _sampled) % _samples.size()] = sample;
    ++_sampled;
    // The oldest sample kept is the last one at least a window old, so that the share spans the whole window.
    while (_sampled > 2 && now - _samples[(_oldest + 1) % _samples.size()].At >= ShareWindow)
    {
        _oldest = (_oldest + 1) % _samples.size();
        --_sampled;
    }
    const Sample& oldest = _samples[_oldest];
    if (_sampled < 2 || now <= oldest.At)
        return;
    const double share = std::clamp(std::chrono::duration<double>(sample.Busy - oldest.Busy).count() /
                                        std::chrono::duration<double>(now - oldest.At).count(),
                                    0.0, 1.0);
    _share.store(share, std::memory_order_relaxed);
    static_assert(std::tuple_size_v<decltype(_shares)> * Interval >= Settling, "the shares span the settling");
    if (_sharesKept == _shares.size())
    {
        _oldestShare = (_oldestShare + 1) % _shares.size();
        --_sharesKept;
    }
    _shares[(_oldestShare + _sharesKept) % _shares.size()] = {now, share};
    ++_sharesKept;
    while (_sharesKept > 1 && now - _shares[_oldestShare].first >= Settling)
    {
        _oldestShare = (_oldestShare + 1) % _shares.size();
        --_sharesKept;
    }
    double peak = 0;
    for (std::size_t index = 0; index < _sharesKept; ++index)
        peak = std::max(peak, _shares[(_oldestShare + index) % _shares.size()].second);
    _peak.store(peak, std::memory_order_relaxed);

    const double bound = static_cast<double>(_bounds.BusyPercent) / 100.0;
    if (!_full && share >= bound)
    {
        _full = true;
        ServerLog::Warning("The relay's thread {} is busy {:.0f}% of the time: it makes no new rooms until it has "
                           "time to spare",
                           _index, share * 100);
    }
    else if (_full && share < bound * EasedShare)
    {
        _full = false;
        ServerLog::Info("The relay's thread {} has time to spare again and makes new rooms", _index);
    }
}

std::chrono::nanoseconds ThreadLoad::BusyTime()
{
    if (!std::exchange(_schedStatTried, true))
        _schedStat = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (_schedStat >= 0)
    {
        // Nanoseconds on a core, then nanoseconds ready to run but waiting for one: a thread that waits for its core
        // is as full as one that runs, though its processor time says otherwise.
        char text[96];
        const ssize_t read = pread(_schedStat, text, sizeof text - 1, 0);
        std::int64_t running = 0;
        std::int64_t waiting = 0;
        const char* end = text + std::max<ssize_t>(read, 0);
        const auto first = std::from_chars(text, end, running);
        if (read > 0 && first.ec == std::errc() && first.ptr < end &&
            std::from_chars(first.ptr + 1, end, waiting).ec == std::errc())
            return std::chrono::nanoseconds(running + waiting);
        close(_schedStat);
        _schedStat = -1;
    }
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return std::chrono::seconds(cpu.tv_sec) + std::chrono::nanoseconds(cpu.tv_nsec);
}
}
