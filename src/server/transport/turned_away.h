#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace Crovask::Server
{
/// The connections that a full listener accepts and turns away. Each hears at once that the server is full (503, in
/// plain HTTP where the listener speaks it) and is closed. A few wait, each for a second at most, while their client
/// reads the answer; the rest of a flood is closed without waiting, since every one of them holds an open file.
class TurnedAway
{
public:
    /// Answers `socket` and closes it, on `context` when it waits for its client. `refusal` and `detail` say why, for
    /// the log.
    void TurnAway(boost::asio::ip::tcp::socket socket, boost::asio::io_context& context, bool plain,
                  std::string_view refusal, std::string detail);

private:
    /// Turned-away connections that are waiting for their client. Each holds an open file until it closes.
    std::atomic<std::size_t> _waiting = 0;
};
}
