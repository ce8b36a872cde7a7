/*
 * Runs the server as a forked child and learns its address from the first line it prints to a
 * pipe, while its errors go to a file that can be read at any time. The constructor returns only
 * once the address is parsed. After that, a positive process id means that the child has not been
 * reaped yet; Stop and Kill both reap it and reset the id, so later calls do nothing.
 */
#include "support/server_process.h"

#include <fmt/format.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Crovask::Tests
{
std::filesystem::path ServerProcess::Program()
{
    return CROVASK_SERVER_PROGRAM;
}

ServerProcess::ServerProcess(std::filesystem::path dataFolder, Options options)
{
    std::filesystem::create_directories(dataFolder);
    _errorFile = dataFolder.parent_path() / fmt::format("{}.server-errors.txt", dataFolder.filename().string());

    const std::filesystem::path program = options.Program.empty() ? Program() : options.Program;
    std::vector<std::string> arguments = {program.string(), "--port", "0", "--data", dataFolder.string()};
    arguments.insert(arguments.end(), options.Arguments.begin(), options.Arguments.end());
    cpu_set_t processors;
    CPU_ZERO(&processors);
    // Wraps numbers past the machine's: with 8 processors, 9 becomes 1. The count may be reported
    // as 0, hence the minimum of 1.
    for (const int processor : options.Processors)
        CPU_SET(static_cast<unsigned>(processor) % std::max(1u, std::thread::hardware_concurrency()), &processors);
    // These pointers reach into the strings of `arguments`, which must not change from here until
    // the exec.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int output[2];
    // Close-on-exec keeps the pipe's own descriptors out of the server; the copies that dup2 makes
    // do not carry the flag, so its standard output survives the exec.
    if (pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe for the server");
    const int errors = open(_errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

    _pid = fork();
    if (_pid == 0)
    {
        dup2(output[1], STDOUT_FILENO);
        if (errors >= 0)
            dup2(errors, STDERR_FILENO);
        // A test that dies must not leave its server behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Limits and processor affinity outlast an exec, so they are set here, in the child alone,
        // and the test keeps its own.
        if (options.OpenFiles > 0)
        {
            const rlimit files{options.OpenFiles, options.OpenFiles};
            setrlimit(RLIMIT_NOFILE, &files);
        }
        if (!options.Processors.empty())
            sched_setaffinity(0, sizeof processors, &processors);
        execv(argv[0], argv.data());
        // Reached only when the exec fails. Unlike exit, it does not run the exit handlers or
        // flush the buffers copied from the test.
        _exit(127);
    }
    // While the parent held this end open, a read would never report end of file, and a server
    // that died early would be noticed only at the deadline.
    close(output[1]);
    if (errors >= 0)
        close(errors);
    if (_pid < 0)
    {
        close(output[0]);
        throw std::runtime_error("cannot start the server");
    }

    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
    {
        // Short polls let the loop check its deadline even when the server prints nothing. The
        // line may arrive in pieces, so they are gathered until a newline shows up.
        pollfd ready{.fd = output[0], .events = POLLIN};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[256];
        const ssize_t count = read(output[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(count));
    }
    close(output[0]);
    if (const auto end = line.find('\n'); end != std::string::npos)
        _address = line.substr(0, end);
    const auto colon = _address.rfind(':');
    if (_address.empty() || colon == std::string::npos)
    {
        // The destructor does not run when a constructor throws, so the child has to be ended and
        // reaped here.
        Kill();
        throw std::runtime_error(fmt::format("the server did not start: {}", ErrorOutput()));
    }
    _port = std::stoi(_address.substr(colon + 1));
    // What the server said while it started comes after its address, and ends with where it listens: the tests that
    // read it find it whole.
    const auto told = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ErrorOutput().find("Listening on ") == std::string::npos && std::chrono::steady_clock::now() < told)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

ServerProcess::~ServerProcess()
{
    if (_pid > 0)
        Stop();
}

std::string ServerProcess::HttpAddress() const
{
    return fmt::format("http://127.0.0.1:{}", _port);
}

int ServerProcess::Stop(std::chrono::milliseconds patience)
{
    if (_pid <= 0)
        return -1;
    kill(_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline)
    {
        // Polls without blocking so that the patience can run out. An exit by signal has no exit
        // status and answers -1.
        if (waitpid(_pid, &status, WNOHANG) == _pid)
        {
            _pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Kill();
    return -1;
}

void ServerProcess::Kill()
{
    if (_pid <= 0)
        return;
    kill(_pid, SIGKILL);
    // Reaps the child, which would otherwise stay a zombie; SIGKILL cannot be caught, so the wait
    // needs no time limit.
    waitpid(_pid, nullptr, 0);
    _pid = -1;
}

std::string ServerProcess::ErrorOutput() const
{
    std::ifstream file(_errorFile);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
}
