#pragma once

#include "server/relay/relay_peer.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/io_context.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace Crovask::Server::Relay
{
/// Hands work to the I/O thread of a connection. Given on an I/O thread, the work for each thread is gathered until
/// the handlers that thread already has waiting have run, and then handed over in one go; given on any other thread,
/// it is posted at once. Work given from one thread to one connection runs in the order it was given.
namespace Handover
{
/// The I/O contexts whose threads gather their work, each run by one thread for as long as it lives; from the
/// relay's start until `Forget`.
void Serve(const std::vector<boost::asio::io_context*>& contexts);
void Forget(const std::vector<boost::asio::io_context*>& contexts);

/// `peer->DeliverHere(frame)` on `target`.
void Deliver(const boost::asio::any_io_executor& target, std::shared_ptr<RelayPeer> peer, Frame frame);
/// `work()` on `target`.
void Post(const boost::asio::any_io_executor& target, std::function<void()> work);
/// Hands over what this thread has gathered now, for work that must have reached its threads before this one goes on.
void Flush();

/// While one lives on an I/O thread, the work given there for that same thread is gathered until its end, and runs
/// then, rather than in a handler of its own: what one message causes reaches the connections of its own thread, and
/// leaves for them, as it ends. Work for other threads is handed over as before.
class HereAtEnd
{
public:
    HereAtEnd();
    ~HereAtEnd();
    HereAtEnd(const HereAtEnd&) = delete;
    HereAtEnd& operator=(const HereAtEnd&) = delete;

private:
    int _exceptions;
};
}
}
