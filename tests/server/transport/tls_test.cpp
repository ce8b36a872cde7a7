#include "server/relay/relay_service.h"
#include "server/relay/room_directory.h"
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
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>

namespace Crovask::Server
{
namespace
{
namespace asio = boost::asio;
namespace beast = boost::beast;

/// A certificate for 127.0.0.1 that signs itself, and its key, as PEM files in the folder.
struct SelfMadeCertificate
{
    explicit SelfMadeCertificate(const std::filesystem::path& folder)
        : Certificate(folder / "certificate.pem"), Key(folder / "key.pem")
    {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* x509 = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
        X509_gmtime_adj(X509_getm_notBefore(x509), -60);
        X509_gmtime_adj(X509_getm_notAfter(x509), 24 * 60 * 60);
        X509_set_pubkey(x509, key);
        X509_NAME* name = X509_get_subject_name(x509);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(x509, name);
        X509_sign(x509, key, EVP_sha256());
        FILE* certificateFile = std::fopen(Certificate.c_str(), "w");
        PEM_write_X509(certificateFile, x509);
        std::fclose(certificateFile);
        FILE* keyFile = std::fopen(Key.c_str(), "w");
        PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(keyFile);
        X509_free(x509);
        EVP_PKEY_free(key);
    }

    std::filesystem::path Certificate;
    std::filesystem::path Key;
};
}

TEST(Tls, ServesTheRelayOverTlsWithTheCertificateGivenAndNothingInTheClear)
{
    Tests::TempFolder folder;
    const SelfMadeCertificate made(folder.Path());
    const ServerLog::Capture quiet([](ServerLog::Level, std::string_view) {});
    Listener listener("127.0.0.1", 0, 1, 1);
    listener.SetTls(made.Certificate, made.Key);
    Relay::RelayService relay(listener.Contexts(), std::make_unique<Relay::LocalRoomDirectory>(), "tls");
    listener.SetWebSocketService(&relay);
    listener.Start();

    asio::io_context context;
    asio::ssl::context trust(asio::ssl::context::tls_client);
    trust.load_verify_file(made.Certificate.string());
    trust.set_verify_mode(asio::ssl::verify_peer);
    beast::websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws(context, trust);
    beast::get_lowest_layer(ws).connect({asio::ip::make_address("127.0.0.1"), listener.Port()});
    ws.next_layer().handshake(asio::ssl::stream_base::client);
    ws.handshake("127.0.0.1", "/relay");
    ws.text(true);
    ws.write(asio::buffer(std::string(R"({"$type":"Hello","AppVersion":"cvk1","UserId":"u","Name":"n"})")));
    beast::flat_buffer buffer;
    ws.read(buffer);
    EXPECT_NE(beast::buffers_to_string(buffer.data()).find("Welcome"), std::string::npos);
    ws.close(beast::websocket::close_code::normal);

    // A client that does not speak TLS gets no answer it can read.
    asio::ip::tcp::socket plain(context);
    plain.connect({asio::ip::make_address("127.0.0.1"), listener.Port()});
    asio::write(plain, asio::buffer(std::string("GET / HTTP/1.1\r\nHost: x\r\n\r\n")));
    std::string answer;
    boost::system::error_code error;
    asio::read(plain, asio::dynamic_buffer(answer), error);
    EXPECT_EQ(answer.find("HTTP/1.1"), std::string::npos);

    relay.Shutdown();
    listener.Stop();
}

TEST(Tls, RefusesAKeyThatIsNotTheCertificates)
{
    Tests::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "a");
    std::filesystem::create_directories(folder.Path() / "b");
    const SelfMadeCertificate first(folder.Path() / "a");
    const SelfMadeCertificate second(folder.Path() / "b");
    Listener listener("127.0.0.1", 0, 1, 1);
    EXPECT_THROW(listener.SetTls(first.Certificate, second.Key), std::runtime_error);
    EXPECT_THROW(listener.SetTls(folder.Path() / "none.pem", first.Key), std::runtime_error);
}

TEST(Tls, OffersOnlyForwardSecretAeadSuitesOverTls12)
{
    Tests::TempFolder folder;
    const SelfMadeCertificate made(folder.Path());
    Listener listener("127.0.0.1", 0, 1, 1);
    listener.SetTls(made.Certificate, made.Key);
    listener.Start();
    const auto handshake = [&](const char* suites) {
        asio::io_context context;
        asio::ssl::context client(asio::ssl::context::tls_client);
        SSL_CTX_set_max_proto_version(client.native_handle(), TLS1_2_VERSION);
        SSL_CTX_set_cipher_list(client.native_handle(), suites);
        beast::ssl_stream<beast::tcp_stream> stream(context, client);
        beast::get_lowest_layer(stream).connect({asio::ip::make_address("127.0.0.1"), listener.Port()});
        boost::system::error_code error;
        stream.handshake(asio::ssl::stream_base::client, error);
        return !error;
    };
    EXPECT_TRUE(handshake("ECDHE-ECDSA-AES128-GCM-SHA256"));
    EXPECT_TRUE(handshake("ECDHE-ECDSA-CHACHA20-POLY1305"));
    EXPECT_FALSE(handshake("ECDHE-ECDSA-AES128-SHA")) << "CBC";
    EXPECT_FALSE(handshake("ECDHE-ECDSA-AES256-SHA384")) << "CBC";
    listener.Stop();
}
}
