#include "server/relay/thread_load.h"

#include "server/transport/server_log.h"

#include <boost/asio/post.hpp>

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
}

ThreadLoad::ThreadLoad(asio::io_context& context, std::chrono::milliseconds bound, std::size_t index)
    : _context(context), _timer(context), _bound(bound), _index(index)
{}

void ThreadLoad::Start()
{
    asio::post(_context, [self = shared_from_this()] { self->Arm(); });
}

void ThreadLoad::Stop()
{
    asio::post(_context, [self = shared_from_this()] {
        self->_stopped = true;
        self->_timer.cancel();
    });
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
    const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(now - due);
    if (late > _bound)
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
    Arm();
}
}
