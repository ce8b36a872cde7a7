#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace Crovask::Server::Backend
{
/// Mails on their way to the mail server, sent one after another on a thread of their own, so that no call waits for
/// the mail server. A mail that fails is tried again after a pause that doubles each time, and logged once when its
/// tries are spent. The queue is bounded: a mail past its bound is dropped, and the drops are logged once a run of
/// them. Nothing logged names the address or holds the message.
class MailQueue
{
public:
    struct Mail
    {
        std::string To;
        /// Headers and body, with lines ending in CRLF.
        std::string Message;
    };

    /// Sends one mail, or throws with words that may be logged: neither the address nor anything of the message. Once
    /// a stop is requested it soon throws, unless the mail went.
    using Sender = std::function<void(const Mail&, std::stop_token)>;

    struct Limits
    {
        std::size_t Length = 200;
        int Attempts = 3;
        std::chrono::milliseconds FirstPause = std::chrono::seconds(20);
    };

    MailQueue(Sender sender, Limits limits);
    /// Stops the mail in flight and the pauses between tries; the mails not sent are counted in one line.
    ~MailQueue();
    MailQueue(const MailQueue&) = delete;
    MailQueue& operator=(const MailQueue&) = delete;

    /// False when the queue is full and the mail was dropped. Never waits for the mail server.
    bool Push(Mail mail);

private:
    enum class Outcome
    {
        Sent,
        GivenUp,
        Stopped
    };

    void Run(std::stop_token stop);
    Outcome SendWithTries(const Mail& mail, std::stop_token stop);

    const Sender _sender;
    const Limits _limits;
    std::mutex _lock;
    std::condition_variable_any _changed;
    std::deque<Mail> _mails;
    std::size_t _dropped = 0;
    // Last, so that it is joined before the rest goes.
    std::jthread _worker;
};
}
