#include "IsolatedNetwork.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace IsolatedNetwork {

namespace {

// Names the folder that the isolated run shares with the run that started it.
const char insideVariable[] = "VORIN_ISOLATED_NETWORK";
const char systemResolverConfig[] = "/etc/resolv.conf";
// Thirty seconds for each of five tries: a look-up that nobody answers lasts minutes.
const char resolverConfig[] = "nameserver 127.0.0.1\noptions timeout:30 attempts:5\n";
// How an isolated run ends that could not isolate itself.
constexpr int unavailableExit = 77;
// The longest an isolated run may take before it counts as hanging.
constexpr int longestRunMs = 180000;

QString sharedFolder()
{
    return QString::fromLocal8Bit(qgetenv(insideVariable));
}

QString resolverFile(const QString &folder)
{
    return folder + QStringLiteral("/resolv.conf");
}

// Written by the isolated run as it starts: without it, the namespaces could not be made.
QString startedFile(const QString &folder)
{
    return folder + QStringLiteral("/started");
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

[[noreturn]] void endUnavailable(const char *why)
{
    std::fprintf(stderr, "%s: %s\n", why, std::strerror(errno));
    std::fflush(stderr);
    std::_Exit(unavailableExit);
}

} // namespace

bool inside()
{
    return qEnvironmentVariableIsSet(insideVariable);
}

void enter()
{
    const QString folder = sharedFolder();
    QFile(startedFile(folder)).open(QIODevice::WriteOnly);
    // Without a configuration the resolver asks 127.0.0.1 anyway, with shorter time-outs.
    if (QFile::exists(QString::fromLatin1(systemResolverConfig)) &&
        ::mount(QFile::encodeName(resolverFile(folder)).constData(), systemResolverConfig, nullptr,
                MS_BIND, nullptr) != 0)
        endUnavailable("the resolver's configuration cannot be replaced in the private namespace");
    if (!bringLoopbackUp())
        endUnavailable("the loopback of the private network does not come up");
}

Outcome runTest(const std::string &testName)
{
    const QTemporaryDir folder;
    QFile resolver(resolverFile(folder.path()));
    if (!folder.isValid() || !resolver.open(QIODevice::WriteOnly) ||
        resolver.write(resolverConfig) != qint64(sizeof resolverConfig - 1))
        return {Outcome::Status::Failed, "no file for the resolver's configuration"};
    resolver.close();

    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(insideVariable), folder.path());
    run.setProcessEnvironment(environment);
    // Root needs no user namespace of its own, which some systems do not give even to root.
    QStringList arguments;
    if (::geteuid() != 0)
        arguments << QStringLiteral("--user") << QStringLiteral("--map-root-user");
    arguments << QStringLiteral("--mount") << QStringLiteral("--net") << QStringLiteral("--")
              << QCoreApplication::applicationFilePath()
              << QStringLiteral("--gtest_filter=") + QString::fromStdString(testName);
    run.start(QStringLiteral("unshare"), arguments);
    if (!run.waitForStarted())
        return {Outcome::Status::Unavailable, "the system's unshare command cannot be started"};
    const bool ended = run.waitForFinished(longestRunMs);
    if (!ended) {
        run.kill();
        run.waitForFinished();
    }
    const std::string output = run.readAll().toStdString();
    std::fputs(output.c_str(), stdout);
    if (!ended)
        return {Outcome::Status::Failed, "the isolated run did not end"};
    if (!QFile::exists(startedFile(folder.path())) || run.exitCode() == unavailableExit)
        return {Outcome::Status::Unavailable,
                "this system does not let the test make private user, mount and network "
                "namespaces, in which it answers the look-up of names itself: " +
                    output};
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return {Outcome::Status::Failed, "the isolated run of the test failed"};
    return {Outcome::Status::Passed, {}};
}

} // namespace IsolatedNetwork
