#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace Crovask::Tests
{
/// crovask-server as a child process of the test, on a free loopback port and a data folder of the test's. It is
/// stopped with the object: by SIGTERM, or by SIGKILL when the test wants to see what a crash leaves.
class ServerProcess
{
public:
    /// Starts the server and waits until it prints its address; throws with the server's own words when it fails.
    /// `openFiles`, when given, is the most the server may open, as an operator's prlimit would make it.
    explicit ServerProcess(std::filesystem::path dataFolder, std::vector<std::string> extraArguments = {},
                           std::uint64_t openFiles = 0);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Such as "ws://127.0.0.1:40123".
    const std::string& Address() const { return _address; }
    /// Such as "http://127.0.0.1:40123".
    std::string HttpAddress() const;
    int Port() const { return _port; }

    /// Ends it as an operator would; answers its exit status, or -1 when it had to be killed after `patience`.
    int Stop(std::chrono::milliseconds patience = std::chrono::seconds(10));
    /// Ends it at once, as a crash or a power cut would.
    void Kill();
    bool IsRunning() const { return _pid > 0; }

    /// What the server wrote to standard error so far.
    std::string ErrorOutput() const;

    /// The program the tests start.
    static std::filesystem::path Program();

private:
    pid_t _pid = -1;
    std::string _address;
    int _port = 0;
    std::filesystem::path _errorFile;
};
}
