#pragma once

#include "server/transport/listener.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace Crovask::Server
{
/// One connection: requests one after another, until it closes, idles out or becomes a WebSocket.
class Listener::Session
{
public:
    /// `remote` is the address it was counted for as it was accepted.
    static boost::asio::awaitable<void> Serve(Listener& owner, boost::asio::ip::tcp::socket socket, std::string remote);

private:
    /// Answers requests until the connection ends; true when it was handed to the WebSocket service.
    template <class Stream>
    static boost::asio::awaitable<bool> Requests(Listener& owner, Stream& stream, std::string& remote, bool secure);

    /// Reads until the buffer holds a whole header block, up to and with its empty line, and answers its length;
    /// `not_found` when the buffer fills first, `invalid_argument` at a line that ends in LF alone. What it read stays
    /// in the buffer for the parser.
    template <class Stream>
    static boost::asio::awaitable<std::pair<boost::system::error_code, std::size_t>> ReadHead(
        Stream& stream, boost::beast::flat_buffer& buffer);

    template <class Stream>
    static boost::asio::awaitable<bool> Send(Stream& stream,
                                             boost::beast::http::response<boost::beast::http::string_body> message);

    /// A request turned away before the service sees it: why, as the refusals' log says, and the answer.
    struct Refusal
    {
        std::string_view Why;
        int Status;
        std::string_view Text;
    };
    static constexpr Refusal HeaderTooLarge{"a request whose header was too large", 431,
                                            "The request's header is too large."};
    /// Logs the refusal and answers it; the connection is closed after it.
    template <class Stream>
    static boost::asio::awaitable<void> Refuse(Stream& stream, const std::string& remote, Refusal refusal);
};
}
