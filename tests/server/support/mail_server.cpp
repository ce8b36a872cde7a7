/*
 * Runs a Python mail server as a child process and talks to it through two pipes. The constructor
 * starts the child and waits for a first line that names its port; each later line is read as one
 * mail in JSON. Both kinds of line come through `ReadLine`, which keeps surplus bytes for the next
 * call. Closing the child's input is the signal to stop, and the destructor then waits for it.
 */
#include "server/support/mail_server.h"

#include "server/support/self_made_certificate.h"
#include "support/test_folders.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Crovask::Tests
{
namespace
{
/// Starts `arguments[0]` with the given standard input and output (-1: /dev/null); answers its process id.
pid_t Spawn(std::vector<std::string> arguments, int input, int output)
{
    // These pointers lead into the strings of `arguments`, which must stay unchanged until the
    // spawn; the list ends with a null pointer.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate made in the child does not inherit close-on-exec, so a pipe end opened with
    // O_CLOEXEC still reaches the new program as its standard input or output.
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // No PATH search happens here, so `argv[0]` must be a path. Failure comes back as an error
    // number, turned into -1 for the callers.
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

bool HasAiosmtpd(const std::filesystem::path& python)
{
    if (access(python.c_str(), X_OK) != 0)
        return false;
    const pid_t pid = Spawn({python.string(), "-c", "import aiosmtpd"}, -1, -1);
    int status = 0;
    // `status` means something only once waitpid has returned this child, hence the order of the
    // checks. An interpreter killed by a signal counts as lacking the module.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<std::filesystem::path> FindPython()
{
    std::vector<std::filesystem::path> candidates = {"/usr/bin/python3"};
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    // Empty entries are skipped: "/opt/a::/opt/b" adds /opt/a/python3 and /opt/b/python3.
    for (std::string folder; std::getline(path, folder, ':');)
        if (!folder.empty())
            candidates.push_back(std::filesystem::path(folder) / "python3");
    for (const std::filesystem::path& candidate : candidates)
        if (HasAiosmtpd(candidate))
            return candidate;
    return std::nullopt;
}

std::string_view Name(TestMailServer::Security security)
{
    switch (security)
    {
    case TestMailServer::Security::StartTls: return "starttls";
    case TestMailServer::Security::Tls: return "tls";
    case TestMailServer::Security::Plain: return "plain";
    }
    return "";
}
}

std::optional<std::filesystem::path> TestMailServer::Python()
{
    // The search starts a process per executable candidate, so it runs once per program; finding
    // nothing is remembered too.
    static const std::optional<std::filesystem::path> found = FindPython();
    return found;
}

TestMailServer::TestMailServer(Security security, const std::filesystem::path& folder)
{
    const std::optional<std::filesystem::path> python = Python();
    if (!python)
        throw std::runtime_error("no Python here has aiosmtpd");
    const SelfMadeCertificate made(folder);
    _certificate = made.Certificate;

    int input[2];
    int output[2];
    // Close-on-exec keeps other spawned programs from inheriting these ends. One that held the
    // write end of `input` would keep the server's input open after `_input` is closed.
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make the mail server's pipes");
    _pid = Spawn({python->string(), (TestDataFolder().parent_path() / "server/support/mail_server.py").string(),
                  "--mode", std::string(Name(security)), "--certificate", made.Certificate.string(), "--key",
                  made.Key.string(), "--user", std::string(User), "--password", std::string(Password)},
                 input[0], output[1]);
    // The child has its own copies by now. If `output[1]` stayed open here, the death of the
    // server would not show as end of output, and `ReadLine` would wait out its deadline.
    close(input[0]);
    close(output[1]);
    _input = input[1];
    _output = output[0];
    if (_pid < 0)
        throw std::runtime_error("cannot start the mail server");

    const std::optional<std::string> line = ReadLine(std::chrono::steady_clock::now() + std::chrono::seconds(30));
    if (!line || !line->starts_with("port "))
        throw std::runtime_error("the mail server did not start");
    // The number starts after the five characters of "port ", so "port 40321" gives 40321.
    _port = static_cast<std::uint16_t>(std::stoi(line->substr(5)));
}

TestMailServer::~TestMailServer()
{
    // This has to come before the wait below, since the end of its input is what tells the server
    // to finish.
    close(_input);
    close(_output);
    if (_pid <= 0)
        return;
    // A thousand rounds of 10 ms give it about ten seconds to leave by itself; after that it is
    // killed, and the last waitpid reaps it.
    for (int waited = 0; waited < 1000; ++waited)
    {
        if (waitpid(_pid, nullptr, WNOHANG) == _pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
}

std::optional<std::string> TestMailServer::ReadLine(std::chrono::steady_clock::time_point deadline)
{
    for (;;)
    {
        // The buffer is searched before the clock is looked at, so a line that has already arrived
        // is returned even past the deadline.
        if (const std::size_t end = _read.find('\n'); end != std::string::npos)
        {
            std::string line = _read.substr(0, end);
            _read.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = _output, .events = POLLIN};
        // A negative timeout would make poll wait without limit, so time that has run out is
        // caught first. The rest is worked out anew each round, as a line may come in several
        // pieces.
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t count = read(_output, buffer, sizeof buffer);
        // Zero means the server has closed its output. An unfinished line stays in `_read` and is
        // not returned.
        if (count <= 0)
            return std::nullopt;
        _read.append(buffer, static_cast<std::size_t>(count));
    }
}

std::optional<TestMailServer::Mail> TestMailServer::NextMail(std::chrono::seconds patience)
{
    const std::optional<std::string> line = ReadLine(std::chrono::steady_clock::now() + patience);
    // Nothing stands for a server that has ended as well as for patience that ran out.
    if (!line)
        return std::nullopt;
    // A line that is not JSON, or lacks one of the keys below, throws; a null `User`, `Written` or
    // `MessageId` is accepted as absent.
    const nlohmann::json json = nlohmann::json::parse(*line);
    return Mail{.Tls = json.at("Tls").get<bool>(),
                .User = json.at("User").is_string() ? json.at("User").get<std::string>() : "",
                .From = json.at("From").get<std::string>(),
                .To = json.at("To").get<std::vector<std::string>>(),
                .Message = json.at("Message").get<std::string>(),
                .Written =
                    json.at("Written").is_number() ? std::optional(json.at("Written").get<double>()) : std::nullopt,
                .MessageId = json.at("MessageId").is_string() ? json.at("MessageId").get<std::string>() : ""};
}
}
