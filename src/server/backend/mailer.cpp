#include "server/backend/mailer.h"

#include "server/backend/mail_queue.h"
#include "server/backend/secrets.h"
#include "server/backend/smtp_client.h"
#include "server/transport/refusal_log.h"
#include "server/transport/server_log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Crovask::Server::Backend
{
namespace
{
/// A member of mail.json, or `fallback` when it is not there.
template <class T>
T Member(const nlohmann::json& json, const char* name, T fallback)
{
    const auto found = json.find(name);
    if (found == json.end())
        return fallback;
    try
    {
        return found->get<T>();
    }
    catch (const nlohmann::json::exception&)
    {
        throw std::runtime_error(fmt::format("mail.json in the data folder: \"{}\" has the wrong type", name));
    }
}

/// A mail's Date header, in UTC and in English whatever the locale: "Tue, 29 Dec 2026 10:51:34 +0000".
std::string MailDate(std::chrono::system_clock::time_point when)
{
    constexpr std::array<std::string_view, 7> days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    constexpr std::array<std::string_view, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto day = std::chrono::floor<std::chrono::days>(when);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss time(std::chrono::floor<std::chrono::seconds>(when - day));
    return fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} +0000", days[std::chrono::weekday(day).c_encoding()],
                       static_cast<unsigned>(date.day()), months[static_cast<unsigned>(date.month()) - 1],
                       static_cast<int>(date.year()), time.hours().count(), time.minutes().count(),
                       time.seconds().count());
}
}

Mailer::Mailer(MailSettings settings) : _settings(std::move(settings))
{
    if (_settings.Url.empty())
        return;
    _smtp = std::make_unique<SmtpClient>(_settings);
    _queue = std::make_unique<MailQueue>(
        [smtp = _smtp.get()](const MailQueue::Mail& mail, std::stop_token stop) {
            smtp->Send(mail.To, mail.Message, std::move(stop));
        },
        MailQueue::Limits{
            .Length = _settings.QueueLength, .Attempts = _settings.Attempts, .FirstPause = _settings.RetryPause});
}

Mailer::~Mailer() = default;

std::string Mailer::Compose(const std::string& to, const std::string& subject, const std::string& body) const
{
    // A mail needs a Date, and a Message-ID under the sender's domain, or a provider that adds neither passes on a
    // mail that the receiving side refuses.
    const auto now = std::chrono::system_clock::now();
    const std::string_view domain = std::string_view(_settings.From).substr(_settings.From.rfind('@') + 1);
    std::string message = fmt::format(
        "Date: {}\r\nMessage-ID: <{}.{}@{}>\r\nFrom: {}\r\nTo: {}\r\nSubject: {}\r\n"
        "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n",
        MailDate(now), std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count(),
        Secrets::NewPlayerId(), domain, _settings.From, to, subject);
    // Lines end in CRLF, as mail wants. A line that begins with a dot stays as it is: libcurl doubles the dot on the
    // way, and the outbox keeps the mail as it reads.
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);)
        message += line + "\r\n";
    return message;
}

void Mailer::Send(const std::string& to, const std::string& subject, const std::string& body)
{
    std::string message = Compose(to, subject, body);
    if (_queue)
    {
        _queue->Push({.To = to, .Message = std::move(message)});
        return;
    }
    try
    {
        WriteToOutbox(message);
    }
    catch (const std::exception& error)
    {
        FailureLog::Shared().Failed(fmt::format("to write a mail to the outbox: {}", error.what()));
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

MailSettings ReadMailSettings(const std::filesystem::path& dataFolder)
{
    MailSettings settings;
    settings.Outbox = dataFolder / "outbox";
    const std::filesystem::path path = dataFolder / "mail.json";
    // Opened without waiting, so that a FIFO in its place cannot hold the start up, and judged by what was opened.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
    {
        if (errno == ENOENT)
            return settings;
        throw std::runtime_error(fmt::format("mail.json in the data folder cannot be read: {}", std::strerror(errno)));
    }
    const struct Close
    {
        int Descriptor;
        ~Close() { close(Descriptor); }
    } closing{descriptor};
    struct stat file{};
    struct stat folder{};
    if (fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode))
        throw std::runtime_error("mail.json in the data folder is not a plain file");
    // It may hold the password of the mail server, and says where recovery codes go: only the server's own user may
    // write it, or put another in its place.
    if ((file.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw std::runtime_error(
            "mail.json in the data folder is open to others: make it its owner's alone (chmod 600)");
    if (file.st_uid != geteuid())
        throw std::runtime_error(fmt::format(
            "mail.json in the data folder belongs to another user (uid {}): it must be the server's own", file.st_uid));
    if (stat(dataFolder.c_str(), &folder) == 0 && (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw std::runtime_error("mail.json is in a data folder that others may write: make the folder its owner's "
                                 "alone (chmod go-w)");
    constexpr std::size_t MostBytes = 64 * 1024;
    std::string text;
    char chunk[4096];
    for (ssize_t got = 0; (got = read(descriptor, chunk, sizeof chunk)) > 0;)
    {
        text.append(chunk, static_cast<std::size_t>(got));
        if (text.size() > MostBytes)
            throw std::runtime_error("mail.json in the data folder is larger than 64 KiB");
    }
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
    {
        ServerLog::Error("mail.json in the data folder is not a JSON object; mails go to the outbox");
        return settings;
    }
    settings.Url = Member(json, "Url", std::string());
    if (const std::string host = Member(json, "Host", std::string()); settings.Url.empty() && !host.empty())
    {
        const int port = Member(json, "Port", 25);
        settings.Url = host.find(':') == std::string::npos ? fmt::format("smtp://{}:{}", host, port)
                                                           : fmt::format("smtp://[{}]:{}", host, port);
        settings.Tls = false;
    }
    settings.Tls = Member(json, "Tls", settings.Tls);
    settings.User = Member(json, "User", settings.User);
    settings.Password = Member(json, "Password", settings.Password);
    settings.CaFile = Member(json, "CaFile", std::string());
    settings.From = Member(json, "From", settings.From);
    // The sender is written into each mail's header as it stands: a line break in it would add headers of its own.
    if (std::ranges::any_of(settings.From, [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        throw std::runtime_error("mail.json in the data folder: \"From\" holds a line break or a control character");
    if (!settings.Url.empty())
        CheckMailServer(settings);
    return settings;
}
}
