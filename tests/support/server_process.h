#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace Crovask::Tests
{
/// crovask-server as a child process of a test or a bench, on a free loopback port and a data folder of the caller's.
/// It is stopped with the object: by SIGTERM, or by SIGKILL when the test wants to see what a crash leaves; it is
/// killed too when the thread that started it dies. What it writes to standard error goes to a file beside the data
/// folder.
class ServerProcess
{
public:
    struct Options
    {
        /// Arguments after its port and data folder.
        std::vector<std::string> Arguments;
        /// When given, the most files it may open, as an operator's prlimit would make it.
        std::uint64_t OpenFiles = 0;
        /// When given, the processors it runs on, as taskset would pin it; numbers past the machine's wrap around.
        std::vector<int> Processors;
        /// When given, the program to run in place of the one that was built with this.
        std::filesystem::path Program;
    };

    /// Starts the server and waits until it prints its address; throws with the server's own words when it fails, or
    /// has printed nothing within 30 seconds.
    ServerProcess(std::filesystem::path dataFolder, Options options);
    explicit ServerProcess(std::filesystem::path dataFolder, std::vector<std::string> extraArguments = {},
                           std::uint64_t openFiles = 0)
        : ServerProcess(std::move(dataFolder), Options{.Arguments = std::move(extraArguments), .OpenFiles = openFiles})
    {}
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Such as "ws://127.0.0.1:40123".
    const std::string& Address() const { return _address; }
    /// Such as "http://127.0.0.1:40123".
    std::string HttpAddress() const;
    int Port() const { return _port; }
    pid_t Pid() const { return _pid; }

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
