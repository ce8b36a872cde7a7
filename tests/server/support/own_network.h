#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Crovask::Tests
{
/// What a body run in a network of its own answered.
struct OwnNetworkRun
{
    /// False when the body did not run, and `Answer` says why: the system refused this process a namespace of its own,
    /// as a container or chroot may, or setting up its network failed. Either fails the test, which cannot check here
    /// what it is for.
    bool Ran = false;
    std::string Answer;
};

/// Runs `body` in a child process with a network of its own, where the loopback interface holds `addresses` (IPv6,
/// each a /128) beside 127.0.0.1 and ::1, so that a test can speak from addresses that the machine has not got. It
/// needs no privilege: the child is the owner of a user namespace of its own. The answer is what `body` returned,
/// with a last line added when a check failed inside it or the child did not end well.
///
/// Call it while the test has started no threads of its own: the child has only the one that forked.
OwnNetworkRun InOwnNetwork(const std::vector<std::string>& addresses, const std::function<std::string()>& body);
}
