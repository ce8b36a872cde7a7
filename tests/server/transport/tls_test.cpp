/*
 * Runs a listener with TLS on a loopback port and drives it with Beast and Asio clients. The
 * fixture writes a fresh certificate, gives it to the listener, puts a relay behind it and lets
 * clients trust that one certificate; a test then connects, makes its own websocket handshake and
 * exchanges relay messages. The tests of a wrong key and of cipher suites use a bare listener, as
 * they need no relay.
 */
#include "protocol/relay/relay_messages.h"
#include "server/relay/relay_service.h"
#include "server/relay/room_directory.h"
#include "server/support/self_made_certificate.h"
#include "server/transport/listener.h"
#include "server/transport/server_log.h"
#include "support/test_folders.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <gtest/gtest.h>

#include <optional>

namespace Crovask::Server
{
namespace
{
namespace asio = boost::asio;
namespace beast = boost::beast;
using SecureSocket = beast::websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

/// A relay served over TLS with a certificate of its own, and clients that trust only that certificate.
struct TlsRelay
{
    // The relay is built on the listener's contexts, and certificate and service are both set
    // before Start, so no connection can arrive ahead of them.
    explicit TlsRelay(const Relay::RelayLimits& limits = {})
    {
        listener.SetTls(made.Certificate, made.Key);
        relay.emplace(listener.Contexts(), std::make_unique<Relay::LocalRoomDirectory>(), "tls", limits);
        listener.SetWebSocketService(&*relay);
        listener.Start();
        // The certificate is its own issuer, so loading it as the trust anchor is enough to verify
        // it. With verify_peer a server that shows another one fails the handshake, which throws
        // in Connect.
        trust.load_verify_file(made.Certificate.string());
        trust.set_verify_mode(asio::ssl::verify_peer);
    }

    // The relay is shut down while the listener still runs. The members go after that in reverse
    // order, so the relay is destroyed before the listener whose contexts it was given.
    ~TlsRelay()
    {
        relay->Shutdown();
        listener.Stop();
    }

    /// A websocket whose TLS handshake is done; its websocket handshake is the test's.
    std::unique_ptr<SecureSocket> Connect()
    {
        auto ws = std::make_unique<SecureSocket>(context, trust);
        beast::get_lowest_layer(*ws).connect({asio::ip::make_address("127.0.0.1"), listener.Port()});
        ws->next_layer().handshake(asio::ssl::stream_base::client);
        return ws;
    }

    // The order of these members matters: the folder must exist before the certificate is written
    // into it.
    Tests::TempFolder folder;
    const Tests::SelfMadeCertificate made{folder.Path()};
    const ServerLog::Capture quiet{[](ServerLog::Level, std::string_view) {}};
    // Port 0 lets the system pick a free port, which clients learn from Port().
    Listener listener{"127.0.0.1", 0, 1, 1};
    std::optional<Relay::RelayService> relay;
    // Sockets from Connect run on this context, so a test has to declare them after the fixture.
    asio::io_context context;
    asio::ssl::context trust{asio::ssl::context::tls_client};
};
}

TEST(Tls, ServesTheRelayOverTlsWithTheCertificateGivenAndNothingInTheClear)
{
    TlsRelay server;
    auto socket = server.Connect();
    SecureSocket& ws = *socket;
    ws.handshake("127.0.0.1", "/relay");
    ws.text(true);
    ws.write(asio::buffer(std::string(R"({"$type":"Hello","AppVersion":"cvk1","UserId":"u","Name":"n"})")));
    beast::flat_buffer buffer;
    ws.read(buffer);
    EXPECT_NE(beast::buffers_to_string(buffer.data()).find("Welcome"), std::string::npos);
    ws.close(beast::websocket::close_code::normal);

    // A client that does not speak TLS gets no answer it can read.
    asio::ip::tcp::socket plain(server.context);
    plain.connect({asio::ip::make_address("127.0.0.1"), server.listener.Port()});
    asio::write(plain, asio::buffer(std::string("GET / HTTP/1.1\r\nHost: x\r\n\r\n")));
    std::string answer;
    boost::system::error_code error;
    // Reads until the connection ends. How it ends does not matter, so the error is left
    // unchecked; only an HTTP status line would fail the test.
    asio::read(plain, asio::dynamic_buffer(answer), error);
    EXPECT_EQ(answer.find("HTTP/1.1"), std::string::npos);
}

TEST(Tls, CarriesABurstOfFramesToAMemberWholeAndInOrder)
{
    using namespace Protocol::Relay;
    Relay::RelayLimits limits;
    // Room for 70,000 characters in one frame and for the whole burst, about 1.4 MB, so that no
    // limit cuts in.
    limits.FrameBytes = 256 * 1024;
    limits.BurstBytes = limits.BytesPerSecond = 64.0 * 1024 * 1024;
    TlsRelay server(limits);
    const auto send = [](SecureSocket& ws, auto message) { ws.write(asio::buffer(WriteRelayMessage(message))); };
    const auto next = [](SecureSocket& ws) {
        beast::flat_buffer buffer;
        ws.read(buffer);
        return ReadFromRelay(beast::buffers_to_string(buffer.data()));
    };
    const auto member = [&](const std::string& userId) {
        auto ws = server.Connect();
        ws->handshake("127.0.0.1", "/relay");
        ws->text(true);
        Hello hello;
        hello.AppVersion = "cvk1";
        hello.UserId = userId;
        hello.Name = userId;
        send(*ws, hello);
        JoinOrCreateRoom join;
        join.RequestId = 1;
        join.RoomName = "Burst";
        send(*ws, join);
        // Other messages are skipped until the join is confirmed. Both members are thus in the
        // room before the first event is raised.
        while (!std::holds_alternative<RoomJoined>(next(*ws)))
        {}
        return ws;
    };
    auto a = member("a");
    auto b = member("b");

    // Short and long frames, some past what one record holds, sent faster than b reads them.
    std::vector<std::string> sent;
    // Indexes 0, 3, 6 and so on get 70,000 dots, which take at least five TLS records of up to
    // 16,384 bytes. The number in front makes each content unique, so a lost, doubled or swapped
    // frame shows in the comparison.
    for (int index = 0; index < 60; ++index)
        sent.push_back(std::to_string(index) + std::string(index % 3 == 0 ? 70000 : 40, '.'));
    for (const std::string& content : sent)
    {
        RaiseEvent event;
        event.Code = 100;
        event.Content = content;
        event.Cache = EventCache::None;
        send(*a, event);
    }
    std::vector<std::string> seen;
    while (seen.size() < sent.size())
    {
        const auto message = next(*b);
        if (const auto* event = std::get_if<EventRaised>(&message))
            seen.push_back(event->Content);
    }
    EXPECT_EQ(seen, sent);
}

TEST(Tls, AnswersAWebSocketUpgradeToAnotherPathOverTls)
{
    TlsRelay server;
    auto socket = server.Connect();
    SecureSocket& ws = *socket;
    beast::websocket::response_type response;
    boost::system::error_code error;
    // The overload with a response and an error keeps the refusal for inspection instead of
    // throwing. TLS itself succeeded in Connect, so the 404 comes from the HTTP layer.
    ws.handshake(response, "127.0.0.1", "/elsewhere", error);
    EXPECT_EQ(error, beast::websocket::error::upgrade_declined);
    EXPECT_EQ(response.result(), beast::http::status::not_found);
}

TEST(Tls, RefusesAKeyThatIsNotTheCertificates)
{
    Tests::TempFolder folder;
    // The file names are fixed, so in one folder the second pair would overwrite the first.
    std::filesystem::create_directories(folder.Path() / "a");
    std::filesystem::create_directories(folder.Path() / "b");
    const Tests::SelfMadeCertificate first(folder.Path() / "a");
    const Tests::SelfMadeCertificate second(folder.Path() / "b");
    Listener listener("127.0.0.1", 0, 1, 1);
    EXPECT_THROW(listener.SetTls(first.Certificate, second.Key), std::runtime_error);
    EXPECT_THROW(listener.SetTls(folder.Path() / "none.pem", first.Key), std::runtime_error);
}

TEST(Tls, OffersOnlyForwardSecretAeadSuitesOverTls12)
{
    Tests::TempFolder folder;
    const Tests::SelfMadeCertificate made(folder.Path());
    Listener listener("127.0.0.1", 0, 1, 1);
    listener.SetTls(made.Certificate, made.Key);
    listener.Start();
    const auto handshake = [&](const char* suites) {
        asio::io_context context;
        asio::ssl::context client(asio::ssl::context::tls_client);
        // The cipher list below governs TLS 1.2 and older only. Without this cap both sides could
        // agree on TLS 1.3 and its own suites, whatever the list says.
        SSL_CTX_set_max_proto_version(client.native_handle(), TLS1_2_VERSION);
        SSL_CTX_set_cipher_list(client.native_handle(), suites);
        beast::ssl_stream<beast::tcp_stream> stream(context, client);
        beast::get_lowest_layer(stream).connect({asio::ip::make_address("127.0.0.1"), listener.Port()});
        boost::system::error_code error;
        stream.handshake(asio::ssl::stream_base::client, error);
        return !error;
    };
    // All four suites sign with ECDSA, as the certificate's P-256 key requires; an RSA suite would
    // fail for that reason alone and prove nothing about the listener's choice.
    EXPECT_TRUE(handshake("ECDHE-ECDSA-AES128-GCM-SHA256"));
    EXPECT_TRUE(handshake("ECDHE-ECDSA-CHACHA20-POLY1305"));
    EXPECT_FALSE(handshake("ECDHE-ECDSA-AES128-SHA")) << "CBC";
    EXPECT_FALSE(handshake("ECDHE-ECDSA-AES256-SHA384")) << "CBC";
    listener.Stop();
}
}
