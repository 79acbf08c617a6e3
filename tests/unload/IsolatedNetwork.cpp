#include "IsolatedNetwork.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

extern char **environ;

namespace IsolatedNetwork {

namespace {

const char insideVariable[] = "VORIN_ISOLATED_NETWORK";
const char systemResolverConfig[] = "/etc/resolv.conf";
// Thirty seconds for each of five tries: a look-up that nobody answers lasts minutes.
const char resolverConfig[] = "nameserver 127.0.0.1\noptions timeout:30 attempts:5\n";

// How the isolated process ends when it cannot become isolated.
enum SetupFailure {
    namespacesUnavailable = 90,
    resolverNotReplaced = 91,
    loopbackDown = 92,
    notStarted = 93,
};

// The longest an isolated run may take before it counts as hanging.
constexpr std::chrono::minutes longestRun{3};

// All that the forked process needs, made before the fork: between fork and exec the copy of a
// process of several threads may only make system calls, and allocates nothing.
struct Plan
{
    std::string uidMap;
    std::string gidMap;
    std::string resolverFile;
    bool replaceResolver = false;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::vector<char *> argv;
    std::vector<char *> envp;
};

std::vector<char *> pointersTo(std::vector<std::string> &texts)
{
    std::vector<char *> pointers;
    for (std::string &text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

Plan makePlan(const std::string &testName, const std::string &resolverFile)
{
    Plan plan;
    plan.uidMap = "0 " + std::to_string(::geteuid()) + " 1";
    plan.gidMap = "0 " + std::to_string(::getegid()) + " 1";
    plan.resolverFile = resolverFile;
    struct stat status
    {
    };
    plan.replaceResolver = ::stat(systemResolverConfig, &status) == 0;
    plan.arguments = {"/proc/self/exe", "--gtest_filter=" + testName};
    for (char **variable = environ; *variable; ++variable)
        plan.environment.emplace_back(*variable);
    plan.environment.push_back(std::string(insideVariable) + "=1");
    return plan;
}

bool writeFile(const char *path, const char *text)
{
    const int file = ::open(path, O_WRONLY);
    if (file < 0)
        return false;
    const auto length = static_cast<ssize_t>(std::strlen(text));
    const bool written = ::write(file, text, static_cast<std::size_t>(length)) == length;
    ::close(file);
    return written;
}

bool bringLoopbackUp()
{
    const int control = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (control < 0)
        return false;
    ifreq request{};
    std::memcpy(request.ifr_name, "lo", 3);
    bool up = ::ioctl(control, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP;
    up = up && ::ioctl(control, SIOCSIFFLAGS, &request) == 0;
    ::close(control);
    return up;
}

[[noreturn]] void startIsolated(const Plan &plan)
{
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0 ||
        !writeFile("/proc/self/setgroups", "deny") ||
        !writeFile("/proc/self/uid_map", plan.uidMap.c_str()) ||
        !writeFile("/proc/self/gid_map", plan.gidMap.c_str()))
        ::_exit(namespacesUnavailable);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        (plan.replaceResolver &&
         ::mount(plan.resolverFile.c_str(), systemResolverConfig, nullptr, MS_BIND, nullptr) != 0))
        ::_exit(resolverNotReplaced);
    if (!bringLoopbackUp())
        ::_exit(loopbackDown);
    ::execve(plan.argv[0], plan.argv.data(), plan.envp.data());
    ::_exit(notStarted);
}

Outcome outcomeOf(int status)
{
    if (!WIFEXITED(status))
        return {Outcome::Status::Failed,
                "the isolated run was ended by signal " + std::to_string(WTERMSIG(status))};
    switch (WEXITSTATUS(status)) {
    case 0:
        return {Outcome::Status::Passed, {}};
    case namespacesUnavailable:
        return {Outcome::Status::Unavailable,
                "this system does not let the test make private user, mount and network "
                "namespaces, in which it answers the look-up of names itself"};
    case resolverNotReplaced:
        return {Outcome::Status::Unavailable,
                "the resolver's configuration cannot be replaced inside a private mount "
                "namespace here"};
    case loopbackDown:
        return {Outcome::Status::Failed, "the loopback of the private network did not come up"};
    case notStarted:
        return {Outcome::Status::Failed, "the test program did not start again"};
    default:
        return {Outcome::Status::Failed, "the isolated run of the test failed"};
    }
}

} // namespace

bool inside()
{
    return std::getenv(insideVariable) != nullptr;
}

Outcome runTest(const std::string &testName)
{
    char resolverFile[] = "/tmp/vorin-resolv-XXXXXX";
    const int file = ::mkstemp(resolverFile);
    if (file < 0)
        return {Outcome::Status::Failed, "no file for the resolver's configuration"};
    const bool written = ::write(file, resolverConfig, sizeof resolverConfig - 1) ==
                         ssize_t(sizeof resolverConfig - 1);
    ::close(file);
    Plan plan = makePlan(testName, resolverFile);
    plan.argv = pointersTo(plan.arguments);
    plan.envp = pointersTo(plan.environment);
    const pid_t child = written ? ::fork() : -1;
    if (child == 0)
        startIsolated(plan);
    int status = 0;
    pid_t ended = 0;
    const auto giveUpAt = std::chrono::steady_clock::now() + longestRun;
    while (child > 0 && (ended = ::waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (child > 0 && ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ::unlink(resolverFile);
    if (child <= 0)
        return {Outcome::Status::Failed, "the isolated run could not be started"};
    if (ended == 0)
        return {Outcome::Status::Failed, "the isolated run did not end"};
    return outcomeOf(status);
}

} // namespace IsolatedNetwork
