#include "server/backend/mailer.h"

#include "server/backend/secrets.h"
#include "server/transport/server_log.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace Crovask::Server::Backend
{
namespace
{
namespace asio = boost::asio;

/// Reads one SMTP reply, with its continuation lines, and throws unless its code begins with `expected`.
void Expect(asio::ip::tcp::socket& socket, std::string& buffer, char expected)
{
    for (;;)
    {
        const std::size_t end = asio::read_until(socket, asio::dynamic_buffer(buffer), "\r\n");
        const std::string line = buffer.substr(0, end);
        buffer.erase(0, end);
        if (line.size() < 4 || line[0] != expected)
            throw std::runtime_error(fmt::format("the mail server answered {}", line.substr(0, 3)));
        if (line[3] != '-')
            return;
    }
}

void Say(asio::ip::tcp::socket& socket, std::string_view line)
{
    asio::write(socket, asio::buffer(line));
}
}

Mailer::Mailer(MailSettings settings) : _settings(std::move(settings)) {}

std::string Mailer::Compose(const std::string& to, const std::string& subject, const std::string& body) const
{
    std::string message = fmt::format("From: {}\r\nTo: {}\r\nSubject: {}\r\nMIME-Version: 1.0\r\n"
                                      "Content-Type: text/plain; charset=utf-8\r\n\r\n",
                                      _settings.From, to, subject);
    // Lines end in CRLF, and a line that begins with a dot gets another, as SMTP wants.
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);)
        message += (line.starts_with('.') ? "." : "") + line + "\r\n";
    return message;
}

void Mailer::Send(const std::string& to, const std::string& subject, const std::string& body)
{
    const std::string message = Compose(to, subject, body);
    try
    {
        if (_settings.Host.empty())
            WriteToOutbox(message);
        else
            SendBySmtp(to, message);
    }
    catch (const std::exception& error)
    {
        ServerLog::Error("A mail could not be sent: {}", error.what());
    }
}

void Mailer::WriteToOutbox(const std::string& message)
{
    std::filesystem::create_directories(_settings.Outbox);
    std::filesystem::permissions(_settings.Outbox, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::filesystem::path file =
        _settings.Outbox / fmt::format("{}-{}.eml", std::chrono::duration_cast<std::chrono::milliseconds>(now).count(),
                                       Secrets::NewPlayerId());
    // Made owner-only from the start, then renamed whole into place, so that a reader never sees half a mail.
    const std::filesystem::path partial = file.string() + ".part";
    const int descriptor = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw std::runtime_error("cannot write to the outbox");
    const bool written = ::write(descriptor, message.data(), message.size()) == static_cast<ssize_t>(message.size());
    ::fsync(descriptor);
    ::close(descriptor);
    if (!written)
        throw std::runtime_error("the outbox is full");
    std::filesystem::rename(partial, file);
}

void Mailer::SendBySmtp(const std::string& to, const std::string& message)
{
    asio::io_context context;
    asio::ip::tcp::resolver resolver(context);
    asio::ip::tcp::socket socket(context);
    asio::connect(socket, resolver.resolve(_settings.Host, std::to_string(_settings.Port)));
    std::string buffer;
    Expect(socket, buffer, '2');
    Say(socket, "HELO crovask-server\r\n");
    Expect(socket, buffer, '2');
    Say(socket, fmt::format("MAIL FROM:<{}>\r\n", _settings.From));
    Expect(socket, buffer, '2');
    Say(socket, fmt::format("RCPT TO:<{}>\r\n", to));
    Expect(socket, buffer, '2');
    Say(socket, "DATA\r\n");
    Expect(socket, buffer, '3');
    Say(socket, message + ".\r\n");
    Expect(socket, buffer, '2');
    Say(socket, "QUIT\r\n");
}

MailSettings ReadMailSettings(const std::filesystem::path& dataFolder)
{
    MailSettings settings;
    settings.Outbox = dataFolder / "outbox";
    std::ifstream file(dataFolder / "mail.json");
    if (!file)
        return settings;
    const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    if (!json.is_object())
    {
        ServerLog::Error("mail.json in the data folder is not a JSON object; mails go to the outbox");
        return settings;
    }
    settings.Host = json.value("Host", "");
    settings.Port = json.value("Port", std::uint16_t(25));
    settings.From = json.value("From", settings.From);
    return settings;
}
}
