#include "server/backend/backend_fixture.h"
#include "server/backend/mailer.h"
#include "server/support/mail_server.h"
#include "server/transport/server_log.h"
#include "support/server_process.h"

#include <boost/asio/ip/tcp.hpp>
#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace Crovask::Server::Backend
{
namespace
{
namespace asio = boost::asio;
using Tests::TestMailServer;

/// A mail server that takes every connection and never says a word.
struct SilentServer
{
    SilentServer() : acceptor(context, {asio::ip::make_address("127.0.0.1"), 0})
    {
        Accept();
        thread = std::jthread([this] { context.run(); });
    }

    ~SilentServer() { context.stop(); }

    void Accept()
    {
        acceptor.async_accept([this](boost::system::error_code error, asio::ip::tcp::socket socket) {
            if (error)
                return;
            held.push_back(std::move(socket));
            ++accepted;
            Accept();
        });
    }

    std::uint16_t Port() const { return acceptor.local_endpoint().port(); }

    asio::io_context context;
    asio::ip::tcp::acceptor acceptor;
    std::vector<asio::ip::tcp::socket> held;
    std::atomic<int> accepted = 0;
    std::jthread thread;
};

/// The backend of the test, sending its mails to a mail server that the test starts, and what the server logs.
struct MailTest : BackendTest
{
    MailTest()
        : capture([this](ServerLog::Level, std::string_view line) {
              std::scoped_lock guard(lock);
              lines.emplace_back(line);
          })
    {}

    void SetUp() override
    {
        // scripts/setup installs it; a machine without it cannot show that mail goes, so the tests fail there.
        ASSERT_TRUE(TestMailServer::Python()) << "no Python here has aiosmtpd (Debian's python3-aiosmtpd)";
    }

    /// Settings for a mail server on this port that shows `certificate`, with the patience that a busy machine needs
    /// (the greeting, STARTTLS and the login all count against the connect time-out), and soon given up after that.
    static MailSettings To(const std::string& scheme, std::uint16_t port, const std::filesystem::path& certificate)
    {
        return {.Url = fmt::format("{}://127.0.0.1:{}", scheme, port),
                .User = std::string(TestMailServer::User),
                .Password = std::string(TestMailServer::Password),
                .CaFile = certificate,
                .From = "wardens@crovask.test",
                .ConnectTimeout = std::chrono::seconds(30),
                .Timeout = std::chrono::seconds(60),
                .Attempts = 2,
                .RetryPause = std::chrono::milliseconds(50)};
    }

    /// A player with this address and a password, on a backend that sends with `mail`. The mail that tells the
    /// address of its new account goes to an outbox of its own, so that the test meets only the mail it asks for.
    void SendWith(MailSettings mail, const std::string& address)
    {
        settings.Mail = {.Outbox = folder.Path() / "registered"};
        Restart();
        Ok("AddUsernamePassword",
           Json{{"Username", address.substr(0, address.find('@'))}, {"Email", address}, {"Password", "first-password"}}
               .dump(),
           NewPlayer().Token);
        settings.Mail = std::move(mail);
        Restart();
    }

    /// Ends the backend, and with it the thread that sends, before the test reads the log.
    void StopSending()
    {
        settings.Mail = {.Outbox = folder.Path() / "outbox"};
        Restart();
    }

    void ForgetLines()
    {
        std::scoped_lock guard(lock);
        lines.clear();
    }

    /// What the server logged, but for the title content that each backend reads as it starts.
    std::vector<std::string> Lines()
    {
        std::scoped_lock guard(lock);
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (!line.starts_with("Read the title content"))
                found.push_back(line);
        return found;
    }

    std::vector<std::string> LinesWith(std::string_view text)
    {
        std::vector<std::string> found;
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }

    /// Waits, as long as a busy machine may need, for a line with `text`.
    bool AwaitLine(std::string_view text)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (LinesWith(text).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !LinesWith(text).empty();
    }

    std::mutex lock;
    std::vector<std::string> lines;
    ServerLog::Capture capture;
};

INSTANTIATE_TEST_SUITE_P(Sqlite, MailTest, testing::Values("sqlite"));

std::string RecoveryOf(const std::string& address)
{
    return Json{{"Email", address}, {"TitleId", "CVK"}}.dump();
}
}

TEST_P(MailTest, ARecoveryMailArrivesOverStartTlsWithTheServersLoginAndItsCodeWorks)
{
    TestMailServer server(TestMailServer::Security::StartTls, folder.Path());
    SendWith(To("smtp", server.Port(), server.Certificate()), "ilse@example.org");
    EXPECT_EQ(Ok("SendAccountRecoveryEmail", RecoveryOf("ilse@example.org"), {}), Json::object());

    const std::optional<TestMailServer::Mail> arrived = server.NextMail();
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(arrived->Tls);
    EXPECT_EQ(arrived->User, TestMailServer::User);
    EXPECT_EQ(arrived->From, "wardens@crovask.test");
    EXPECT_EQ(arrived->To, std::vector<std::string>{"ilse@example.org"});
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    ASSERT_TRUE(arrived->Written) << arrived->Message;
    EXPECT_LT(std::abs(*arrived->Written - now), 600) << arrived->Message;
    EXPECT_THAT(arrived->MessageId, testing::MatchesRegex("<[0-9]+[.][0-9A-F]{16}@crovask[.]test>"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "outbox"));
    const std::size_t at = arrived->Message.find("game within the hour:\r\n\r\n");
    ASSERT_NE(at, std::string::npos) << arrived->Message;
    const std::string code = arrived->Message.substr(at + 25, 43);
    Ok("ResetPassword", Json{{"Token", code}, {"Password", "second-password"}}.dump(), {});
    Ok("LoginWithEmail", Json{{"Email", "ilse@example.org"}, {"Password", "second-password"}}.dump(), {});
}

TEST_P(MailTest, AMailOverTlsFromTheFirstByteArrivesAsItWasWritten)
{
    TestMailServer server(TestMailServer::Security::Tls, folder.Path());
    {
        Mailer mailer(To("smtps", server.Port(), server.Certificate()));
        mailer.Send("ilse@example.org", "Your account", "Line one\n.a line that begins with a dot\n.\nlast\n");
        const std::optional<TestMailServer::Mail> arrived = server.NextMail();
        ASSERT_TRUE(arrived);
        EXPECT_TRUE(arrived->Tls);
        EXPECT_EQ(arrived->User, TestMailServer::User);
        EXPECT_NE(arrived->Message.find("Subject: Your account\r\n"), std::string::npos);
        EXPECT_NE(arrived->Message.find("\r\n\r\nLine one\r\n.a line that begins with a dot\r\n.\r\nlast\r\n"),
                  std::string::npos)
            << arrived->Message;
    }
    EXPECT_TRUE(Lines().empty()) << Lines().front();
}

// Whatever keeps a mail from going, the player's call answers as for any address, and the operator reads one line
// that names neither the player's address nor the code.
TEST_P(MailTest, AMailThatCannotGoLeavesTheAnswerAsItWasAndIsLoggedOnce)
{
    struct Case
    {
        std::string_view Name;
        /// Nothing: a server that takes the connection and never says a word.
        std::optional<TestMailServer::Security> Security;
        bool Trusted = true;
        std::string_view Password = TestMailServer::Password;
    };
    const std::vector<Case> cases = {
        {.Name = "a wrong login", .Security = TestMailServer::Security::StartTls, .Password = "aconite"},
        {.Name = "a server that never answers", .Security = std::nullopt},
        {.Name = "a server without TLS", .Security = TestMailServer::Security::Plain},
        {.Name = "a certificate that nobody vouches for",
         .Security = TestMailServer::Security::StartTls,
         .Trusted = false},
    };
    const std::regex code("[A-Za-z0-9_-]{43}");
    for (std::size_t index = 0; index < cases.size(); ++index)
    {
        const Case& test = cases[index];
        SCOPED_TRACE(test.Name);
        const std::filesystem::path at = folder.Path() / fmt::format("case-{}", index);
        std::filesystem::create_directories(at);
        std::optional<TestMailServer> server;
        std::optional<SilentServer> silent;
        if (test.Security)
            server.emplace(*test.Security, at);
        else
            silent.emplace();
        MailSettings mail = To("smtp", server ? server->Port() : silent->Port(),
                               server && test.Trusted ? server->Certificate() : std::filesystem::path());
        mail.Password = test.Password;
        // The silent server is given up by the time-outs alone; the others answer at once.
        if (silent)
            mail.ConnectTimeout = mail.Timeout = std::chrono::seconds(2);
        const std::string address = fmt::format("ilse{}@example.org", index);
        SendWith(mail, address);
        ForgetLines();

        EXPECT_EQ(Ok("SendAccountRecoveryEmail", RecoveryOf(address), {}),
                  Ok("SendAccountRecoveryEmail", RecoveryOf("nobody@example.org"), {}));
        EXPECT_TRUE(AwaitLine("A mail could not be sent"));
        StopSending();
        EXPECT_EQ(Lines().size(), 1U) << fmt::format("{}", fmt::join(Lines(), "\n"));
        for (const std::string& line : Lines())
        {
            EXPECT_EQ(line.find(address), std::string::npos) << line;
            EXPECT_FALSE(std::regex_search(line, code)) << line;
        }
        if (server)
            EXPECT_FALSE(server->NextMail(std::chrono::seconds(0)));
    }
}

TEST_P(MailTest, NoCallWaitsForTheMailServerAndItsThreadStopsWithTheServer)
{
    SilentServer silent;
    MailSettings mail = To("smtp", silent.Port(), {});
    mail.Timeout = std::chrono::minutes(10);
    mail.ConnectTimeout = std::chrono::minutes(10);
    mail.QueueLength = 2;
    SendWith(mail, "ilse@example.org");
    ForgetLines();

    const auto started = std::chrono::steady_clock::now();
    Ok("SendAccountRecoveryEmail", RecoveryOf("ilse@example.org"), {});
    // The first mail is with the mail server, which will keep it for ten minutes; two more wait, and the fourth has
    // no room.
    const auto deadline = started + std::chrono::seconds(60);
    while (silent.accepted == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(silent.accepted, 1);
    for (int more = 0; more < 3; ++more)
        Ok("SendAccountRecoveryEmail", RecoveryOf("ilse@example.org"), {});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60)) << "no call waited for a mail";
    EXPECT_EQ(LinesWith("The mail queue is full").size(), 1U);

    StopSending();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(120)) << "the stop ended the try";
    EXPECT_EQ(LinesWith("Mails left unsent as the server stopped: 3").size(), 1U)
        << fmt::format("{}", fmt::join(Lines(), "\n"));
    EXPECT_TRUE(LinesWith("could not be sent").empty());
    EXPECT_EQ(silent.accepted, 1) << "no new try once the stop came";
}

TEST(MailSettings, TheServerRefusesAtStartAMailJsonThatCouldGiveAwayAMail)
{
    struct Case
    {
        std::string_view File;
        std::filesystem::perms Permissions;
        /// What its one line says; empty: the server starts.
        std::string_view Refusal;
        /// What is done to the data folder once the file is written, such as putting something else in its place.
        std::function<void(const std::filesystem::path& data)> Then = {};
    };
    const auto mail = [](const std::filesystem::path& data) { return data / "mail.json"; };
    using std::filesystem::perms;
    const std::vector<Case> cases = {
        {R"({"Url": "smtp://mail.example.org:25", "Tls": false})", perms::owner_read | perms::owner_write,
         "sends mail to mail.example.org in the clear"},
        {R"({"Host": "mail.example.org", "Port": 25})", perms::owner_read,
         "sends mail to mail.example.org in the clear"},
        {R"({"Url": "smtps://mail.example.org:465", "User": "wardens", "Password": "hawthorn"})",
         perms::owner_read | perms::group_read | perms::others_read, "is open to others"},
        {R"({"Url": "imap://mail.example.org"})", perms::owner_read, "begins smtp:// (STARTTLS) or smtps://"},
        {R"({"Host": "127.0.0.1", "Port": 25})", perms::owner_read, ""},
        {R"({"Url": "smtp://localhost:25", "Tls": false})", perms::owner_read, ""},
        {R"({"Url": "smtp://[::ffff:127.0.0.1]:25", "Tls": false})", perms::owner_read, ""},
        {R"({"Url": "smtp://[::ffff:192.0.2.7]:25", "Tls": false})", perms::owner_read,
         "sends mail to [::ffff:192.0.2.7] in the clear"},
        {R"({"Url": "smtps://mail.example.org:465", "User": "wardens", "Password": "hawthorn"})", perms::owner_read,
         ""},
        {R"({"From": "crovask@example.org\r\nBcc: someone@example.org"})", perms::owner_read, "\"From\" holds a line"},
        {R"({"From": "crovask@example.org\nBcc: someone@example.org"})", perms::owner_read, "\"From\" holds a line"},
        {"{}", perms::owner_read, "not a plain file",
         [&](const std::filesystem::path& data) {
             std::filesystem::remove(mail(data));
             std::filesystem::create_directory(mail(data));
             std::filesystem::permissions(mail(data), perms::owner_all);
         }},
        {"{}", perms::owner_read, "that others may write",
         [](const std::filesystem::path& data) {
             std::filesystem::permissions(data, perms::group_write | perms::others_write,
                                          std::filesystem::perm_options::add);
         }},
        {"{}", perms::owner_read, "belongs to another user",
         [&](const std::filesystem::path& data) {
             // Only a server run as root could read another's file at all.
             if (geteuid() == 0)
                 ASSERT_EQ(chown(mail(data).c_str(), 65534, 65534), 0);
         }},
        {"{}", perms::owner_read, "not a plain file",
         [&](const std::filesystem::path& data) {
             std::filesystem::remove(mail(data));
             ASSERT_EQ(mkfifo(mail(data).c_str(), 0600), 0);
         }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.File);
        const Tests::TempFolder folder;
        const std::filesystem::path data = folder.Path() / "data";
        std::filesystem::create_directories(data);
        {
            std::ofstream(data / "mail.json") << test.File;
        }
        std::filesystem::permissions(data / "mail.json", test.Permissions);
        if (test.Then)
            test.Then(data);
        if (test.Refusal == "belongs to another user" && geteuid() != 0)
            continue;
        if (test.Refusal.empty())
        {
            EXPECT_NO_THROW(Tests::ServerProcess server(data));
            continue;
        }
        try
        {
            Tests::ServerProcess server(data);
            ADD_FAILURE() << "the server started";
        }
        catch (const std::runtime_error& error)
        {
            std::vector<std::string> said;
            std::istringstream output(error.what());
            for (std::string line; std::getline(output, line);)
                if (line.find("mail.json") != std::string::npos)
                    said.push_back(line);
            ASSERT_EQ(said.size(), 1U) << error.what();
            EXPECT_NE(said[0].find(test.Refusal), std::string::npos) << said[0];
            EXPECT_EQ(said[0].find("hawthorn"), std::string::npos);
        }
    }
}
}
