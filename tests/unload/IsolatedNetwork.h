#pragma once

#include <string>

// Runs one test of this program again in a process of its own, inside private user, mount and
// network namespaces made by the system's unshare command: its only network is a loopback of
// its own, and its resolver asks 127.0.0.1 for names, with long time-outs, so that the test
// itself answers the look-ups or leaves them unanswered. It needs only the right to make such
// namespaces, which the system gives to root and, on most systems, to any user.
namespace IsolatedNetwork {

struct Outcome
{
    enum class Status { Passed, Failed, Unavailable };

    Status status;
    std::string detail;
};

// Whether this process is such a run.
bool inside();

// Inside: finishes the isolation (the resolver's configuration, the loopback) before the test
// begins; a process that cannot be isolated ends here, as unavailable.
void enter();

// Runs the test `testName` ("Suite.Name") in an isolated network and waits until it has ended.
Outcome runTest(const std::string &testName);

} // namespace IsolatedNetwork
