#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace Crovask::Tests
{
/// A mail server of the test's own on a free loopback port: aiosmtpd, run by mail_server.py beside this file. It
/// shows a certificate of its own for 127.0.0.1, takes the login `User` and `Password` only, and ends with the object.
class TestMailServer
{
public:
    enum class Security
    {
        /// STARTTLS and then a login, both required.
        StartTls,
        /// TLS from the first byte, then a login.
        Tls,
        /// In the clear, offering no TLS at all.
        Plain
    };

    struct Mail
    {
        /// Whether it came over TLS.
        bool Tls = false;
        /// Whom the login named; empty without one.
        std::string User;
        std::string From;
        std::vector<std::string> To;
        /// Headers and body as they arrived.
        std::string Message;
        /// Seconds since 1970 of its Date header, when that is well formed.
        std::optional<double> Written;
        /// Its Message-ID header; empty without one.
        std::string MessageId;
    };

    static constexpr std::string_view User = "crovask-mail";
    static constexpr std::string_view Password = "wolfsbane-at-dusk";

    /// A Python that has aiosmtpd: Debian's own first (another on PATH may lack Debian's modules), then the first on
    /// PATH that has it. Nothing when none has.
    static std::optional<std::filesystem::path> Python();

    /// Starts it, with its certificate made in `folder`; throws when it does not start.
    TestMailServer(Security security, const std::filesystem::path& folder);
    ~TestMailServer();
    TestMailServer(const TestMailServer&) = delete;
    TestMailServer& operator=(const TestMailServer&) = delete;

    std::uint16_t Port() const { return _port; }
    /// The certificate that it shows, for a client to trust.
    const std::filesystem::path& Certificate() const { return _certificate; }

    /// The next mail that it took, or nothing when none came within `patience`.
    std::optional<Mail> NextMail(std::chrono::seconds patience = std::chrono::seconds(30));

private:
    std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point deadline);

    pid_t _pid = -1;
    /// Its standard input, whose end stops it; and its standard output, line by line.
    int _input = -1;
    int _output = -1;
    std::string _read;
    std::filesystem::path _certificate;
    std::uint16_t _port = 0;
};
}
