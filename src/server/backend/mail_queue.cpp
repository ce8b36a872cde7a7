/*
 * Callers push mails into a bounded queue and go on at once, while one worker sends them in order,
 * trying a failed mail again before it takes the next. The queue and the count of dropped mails
 * are shared under `_lock`, which is not held while a mail is being sent.
 */
#include "server/backend/mail_queue.h"

#include "server/transport/server_log.h"

namespace Crovask::Server::Backend
{
MailQueue::MailQueue(Sender sender, Limits limits)
    : _sender(std::move(sender)), _limits(limits), _worker([this](std::stop_token stop) { Run(std::move(stop)); })
{}

MailQueue::~MailQueue() = default;

bool MailQueue::Push(Mail mail)
{
    std::size_t droppedBefore = 0;
    {
        std::scoped_lock guard(_lock);
        if (_mails.size() >= _limits.Length)
        {
            // Only the first drop of a full spell is logged; the next mail that fits reports the
            // total and sets it back to 0.
            if (++_dropped == 1)
                ServerLog::Warning("The mail queue is full (it holds {}): new mails are dropped until it has room",
                                   _limits.Length);
            return false;
        }
        _mails.push_back(std::move(mail));
        droppedBefore = std::exchange(_dropped, 0);
    }
    _changed.notify_one();
    if (droppedBefore > 0)
        ServerLog::Warning("The mail queue has room again; mails dropped while it was full: {}", droppedBefore);
    return true;
}

void MailQueue::Run(std::stop_token stop)
{
    std::size_t unsent = 0;
    for (;;)
    {
        std::unique_lock lock(_lock);
        // The wait also returns true when stop is asked for with mails still queued, hence the
        // second check.
        if (!_changed.wait(lock, stop, [this] { return !_mails.empty(); }) || stop.stop_requested())
            break;
        const Mail mail = std::move(_mails.front());
        _mails.pop_front();
        lock.unlock();
        if (SendWithTries(mail, stop) == Outcome::Stopped)
        {
            // This mail has already left the queue, so the queue's size below would miss it.
            unsent = 1;
            break;
        }
    }
    std::scoped_lock guard(_lock);
    unsent += _mails.size();
    if (unsent > 0)
        ServerLog::Warning("Mails left unsent as the server stopped: {}", unsent);
}

MailQueue::Outcome MailQueue::SendWithTries(const Mail& mail, std::stop_token stop)
{
    std::chrono::milliseconds pause = _limits.FirstPause;
    for (int attempt = 1;; ++attempt)
    {
        try
        {
            _sender(mail, stop);
            return Outcome::Sent;
        }
        catch (const std::exception& error)
        {
            if (stop.stop_requested())
                return Outcome::Stopped;
            if (attempt >= _limits.Attempts)
            {
                ServerLog::Error("A mail could not be sent and was given up (tries: {}): {}", attempt, error.what());
                return Outcome::GivenUp;
            }
        }
        std::unique_lock lock(_lock);
        // The predicate is always false, so a Push does not cut the pause short; only its end or a
        // stop does. With 3 attempts the pauses are FirstPause and twice that.
        _changed.wait_for(lock, stop, pause, [] { return false; });
        if (stop.stop_requested())
            return Outcome::Stopped;
        pause *= 2;
    }
}
}
