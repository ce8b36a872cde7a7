#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Crovask::Tests
{
/// What a body run in a network of its own answered.
struct OwnNetworkRun
{
    /// False when the body did not run, and `Answer` says why.
    bool Ran = false;
    /// The system refused this process a namespace of its own, as a container or chroot may: the only reason that a
    /// test may step aside for (see `StepAsideFor`). Once it has one, anything that goes wrong in setting up its
    /// network is in `Answer`, and the test's to fail on.
    bool Refused = false;
    std::string Answer;
};

/// Runs `body` in a child process with a network of its own, where the loopback interface holds `addresses` (IPv6,
/// each a /128) beside 127.0.0.1 and ::1, so that a test can speak from addresses that the machine has not got. It
/// needs no privilege: the child is the owner of a user namespace of its own. The answer is what `body` returned,
/// with a last line added when a check failed inside it or the child did not end well.
///
/// Call it while the test has started no threads of its own: the child has only the one that forked.
OwnNetworkRun InOwnNetwork(const std::vector<std::string>& addresses, const std::function<std::string()>& body);

/// Whether a test whose network of its own was refused steps aside, rather than fail: it does, unless
/// CROVASK_REQUIRE_OWN_NETWORK is set (and not 0), as the CI sets it, so that where namespaces are allowed a skip
/// cannot pass a test unseen.
bool StepAsideFor(const OwnNetworkRun& run);
}

/// Ends the test as skipped, saying why, where `run` was refused its network and the environment allows it.
#define CROVASK_SKIP_WITHOUT_OWN_NETWORK(run)                                                                          \
    do                                                                                                                 \
    {                                                                                                                  \
        if (::Crovask::Tests::StepAsideFor(run))                                                                       \
            GTEST_SKIP() << (run).Answer << " (the system refuses namespaces here; "                                   \
                         << "CROVASK_REQUIRE_OWN_NETWORK=1 fails the test here instead)";                              \
    } while (false)
