#include "server/support/own_network.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Crovask::Tests
{
namespace
{
constexpr std::string_view NoNetwork = "no network of its own: ";

bool WriteFile(const char* path, const std::string& text)
{
    std::ofstream file(path);
    file << text;
    file.flush();
    return file.good();
}

/// The child's first step: a user namespace that owns a network namespace. Empty when the system lent them, else why
/// it would not; this is the only refusal that is the system's to make.
std::string TakeOwnNamespaces(uid_t uid, gid_t gid)
{
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return fmt::format("unshare: {}", std::strerror(errno));
    if (!WriteFile("/proc/self/setgroups", "deny") || !WriteFile("/proc/self/uid_map", fmt::format("0 {} 1", uid)) ||
        !WriteFile("/proc/self/gid_map", fmt::format("0 {} 1", gid)))
        return "cannot map the user into the namespace";
    return {};
}

/// The child's second step, in a network that is its own: the loopback up and holding the addresses. Empty when it
/// worked, else why not; in a network of one's own nothing should refuse it, so a failure here is the test's.
std::string SetUpLoopback(const std::vector<std::string>& addresses)
{
    const int socket4 = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq link{};
    std::strncpy(link.ifr_name, "lo", IFNAMSIZ - 1);
    if (ioctl(socket4, SIOCGIFFLAGS, &link) != 0)
        return fmt::format("reading the flags of lo: {}", std::strerror(errno));
    link.ifr_flags = static_cast<short>(link.ifr_flags | IFF_UP);
    if (ioctl(socket4, SIOCSIFFLAGS, &link) != 0)
        return fmt::format("bringing lo up: {}", std::strerror(errno));
    close(socket4);

    // The kernel's in6_ifreq, which the C library does not declare.
    struct
    {
        in6_addr Address;
        std::uint32_t PrefixLength;
        int Index;
    } request{};
    const int socket6 = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    request.PrefixLength = 128;
    request.Index = static_cast<int>(if_nametoindex("lo"));
    for (const std::string& address : addresses)
    {
        if (inet_pton(AF_INET6, address.c_str(), &request.Address) != 1)
            return fmt::format("{} is no IPv6 address", address);
        if (ioctl(socket6, SIOCSIFADDR, &request) != 0)
            return fmt::format("adding {} to lo: {}", address, std::strerror(errno));
    }
    close(socket6);
    // A new address is tentative until the kernel has finished with it, a moment later even on loopback; until then
    // nothing binds to it.
    for (const std::string& address : addresses)
    {
        sockaddr_in6 place{.sin6_family = AF_INET6};
        inet_pton(AF_INET6, address.c_str(), &place.sin6_addr);
        for (int attempt = 0;; ++attempt)
        {
            const int probe = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&place), sizeof place) == 0;
            close(probe);
            if (bound)
                break;
            if (attempt == 1000)
                return fmt::format("{} never became usable: {}", address, std::strerror(errno));
            usleep(2000);
        }
    }
    return {};
}
}

OwnNetworkRun InOwnNetwork(const std::vector<std::string>& addresses, const std::function<std::string()>& body)
{
    int answerPipe[2];
    if (pipe2(answerPipe, O_CLOEXEC) != 0)
        return {.Answer = fmt::format("pipe: {}", std::strerror(errno))};
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        close(answerPipe[0]);
        alarm(120); // a body that hangs ends the child, and the parent hears of it
        std::string answer;
        if (std::string why = TakeOwnNamespaces(uid, gid); !why.empty())
        {
            answer = std::string(NoNetwork) + why;
        }
        else if (std::string fault = SetUpLoopback(addresses); !fault.empty())
        {
            answer = "the network of its own could not be set up: " + fault;
        }
        else
        {
            // Nothing may leave the body: the child would go on to run the parent's tests.
            try
            {
                answer = body();
            }
            catch (const std::exception& error)
            {
                answer = fmt::format("the body threw: {}", error.what());
            }
            if (testing::Test::HasFailure())
                answer += "\na check failed in the network of its own";
        }
        for (std::size_t written = 0; written < answer.size();)
        {
            const ssize_t wrote = write(answerPipe[1], answer.data() + written, answer.size() - written);
            if (wrote <= 0)
                break;
            written += static_cast<std::size_t>(wrote);
        }
        std::fflush(nullptr);
        _exit(0);
    }
    close(answerPipe[1]);
    if (child < 0)
    {
        close(answerPipe[0]);
        return {.Answer = fmt::format("fork: {}", std::strerror(errno))};
    }
    std::string answer;
    char buffer[4096];
    for (ssize_t read = 0; (read = ::read(answerPipe[0], buffer, sizeof buffer)) != 0;)
    {
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(read));
    }
    close(answerPipe[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (answer.starts_with(NoNetwork))
        return {.Ran = false, .Answer = answer};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        answer += fmt::format("\nthe child ended with status {:#x}", status);
    return {.Ran = true, .Answer = answer};
}
}
