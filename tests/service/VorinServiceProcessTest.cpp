/*
 * Runs the service executable as a child process and checks it from outside. The checks cover the
 * port it announces on its first output line, answers given only with the right credentials,
 * refused oversized requests, and exit status 0 on SIGTERM or SIGINT. ServiceProcess spawns the
 * program with its standard output piped back; firstLine reads the announcement, signal sends a
 * signal and waitForExit reaps the child. The destructor kills and reaps any child not yet reaped.
 * Every test parses the port out of the announcement, so firstLine must come before any request.
 */
#include "RawHttpClient.h"
#include "ServiceClient.h"
#include "ServiceRunner.h"

#include <QString>

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// Passed to posix_spawn so the child inherits the test's environment.
extern char **environ;

namespace {

// The service program, started with arguments, its standard output read through a pipe.
class ServiceProcess final
{
public:
    explicit ServiceProcess(std::vector<std::string> arguments)
    {
        // On failure the object is left with m_pid and m_output at -1, so started() is false and
        // the destructor does nothing.
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, standard output becomes the pipe's write end and the read end is closed,
        // so only the parent holds a reader.
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        // The executable path becomes argv[0]; the argv pointers point into this by-value vector's
        // strings, which outlive the posix_spawn call.
        arguments.insert(arguments.begin(), VORIN_SERVICE_EXECUTABLE);
        std::vector<char *> argv;
        for (std::string &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent drops its write end, so a read returns end of file once the child closes its
        // output or exits, instead of waiting out the poll limit.
        close(pipeEnds[1]);
        m_output = pipeEnds[0];
    }

    ~ServiceProcess()
    {
        if (m_pid > 0 && !m_exited) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            close(m_output);
    }

    bool started() const { return m_pid > 0; }

    // The first line the program writes, or what came before it closed its output or the wait
    // ran out.
    std::string firstLine()
    {
        std::string line;
        // Each character gets its own 20-second wait, and bytes are read one at a time so nothing
        // past the newline is taken from the pipe.
        pollfd readable{m_output, POLLIN, 0};
        char character = 0;
        while (poll(&readable, 1, 20000) == 1 && read(m_output, &character, 1) == 1 &&
               character != '\n')
            line += character;
        return line;
    }

    void signal(int number) const { kill(m_pid, number); }

    // The exit status, -1 when the program ended otherwise than by exiting, or -2 when it was
    // still running after the given time.
    int waitForExit(std::chrono::milliseconds limit = std::chrono::seconds(60))
    {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        int status = 0;
        // WNOHANG returns 0 while the child runs, so the loop checks the deadline every 10 ms
        // rather than blocking.
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= giveUp)
                return -2;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Once the child is reaped, the destructor must not signal or wait on its pid again.
        m_exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    bool m_exited = false;
};

// Non-ASCII credentials, passed on the command line and then sent by the client.
const std::string kUser = "Администратор";
const std::string kPassword = "секрет";

std::vector<std::string> serviceArguments()
{
    // Port 0 lets the service pick a free port, which it then reports in its first line.
    return {"--port", "0",   "--data",     ServiceRunner::sampleDataFile().toStdString(),
            "--user", kUser, "--password", kPassword};
}

int getVersion(const std::string &url, const std::string &password, std::string &version)
{
    const auto proxy = ServiceClient(url, kUser, password).proxy();
    _ns1__GetVersion request;
    _ns1__GetVersionResponse response;
    const int result = proxy->GetVersion(&request, response);
    version = response.return_;
    return result;
}

} // namespace

TEST(VorinServiceProcessTest, announcesItsPortServesWithTheGivenCredentialsAndStopsOnSigterm)
{
    ServiceProcess service(serviceArguments());
    ASSERT_TRUE(service.started());
    const std::string line = service.firstLine();
    const std::string prefix = "listening on 127.0.0.1:";
    // rfind with position 0 matches only at the start, so this checks a prefix.
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const int port = std::stoi(line.substr(prefix.size()));
    EXPECT_GT(port, 0);

    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/vorin30/ws/bim.z9ws";
    std::string version;
    EXPECT_EQ(getVersion(url, kPassword, version), SOAP_OK);
    EXPECT_EQ(version, "2.0.17.305");
    // Same user, wrong password: the HTTP status 401 comes back as the result.
    EXPECT_EQ(getVersion(url, "vorin", version), 401);

    service.signal(SIGTERM);
    EXPECT_EQ(service.waitForExit(), 0);
}

TEST(VorinServiceProcessTest, refusesRequestsOverTheGivenSize)
{
    std::vector<std::string> arguments = serviceArguments();
    arguments.insert(arguments.end(), {"--max-request-bytes", "1000"});
    ServiceProcess service(arguments);
    const std::string line = service.firstLine();
    ASSERT_EQ(line.rfind("listening on 127.0.0.1:", 0), 0u) << line;
    const int port = std::stoi(line.substr(line.rfind(':') + 1));

    RawHttpClient client(port);
    // One byte over the 1000-byte limit set by --max-request-bytes.
    client.send(httpPost(std::string(1001, ' '), kUser, kPassword));
    EXPECT_EQ(client.readReply().status, 413);
    std::string version;
    // A normal request afterwards still succeeds, so the refusal did not stop the service.
    EXPECT_EQ(getVersion("http://127.0.0.1:" + std::to_string(port) + "/vorin30/ws/bim.z9ws",
                         kPassword, version),
              SOAP_OK);
    service.signal(SIGTERM);
    EXPECT_EQ(service.waitForExit(), 0);
}

// Stopping closes every connection at once, whatever it waits for, instead of waiting for its
// time-outs (five seconds for a head, thirty for a body or a next request).
TEST(VorinServiceProcessTest, stopsOnSigtermAtOnceWhateverItsConnectionsWaitFor)
{
    ServiceProcess service(serviceArguments());
    const std::string line = service.firstLine();
    ASSERT_EQ(line.rfind("listening on 127.0.0.1:", 0), 0u) << line;
    const int port = std::stoi(line.substr(line.rfind(':') + 1));
    const std::string request =
        httpPost("<?xml version=\"1.0\"?><env:Envelope "
                 "xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" xmlns:ns1=\"CM_BIM\">"
                 "<env:Body><ns1:GetVersion/></env:Body></env:Envelope>",
                 kUser, kPassword);

    // After a full exchange this connection stays open, waiting for a next request.
    RawHttpClient kept(port);
    kept.send(request);
    ASSERT_EQ(kept.readReply().status, 200);
    RawHttpClient slowHead(port);
    // Only the first 30 bytes, so the service is still waiting for the rest of the head.
    slowHead.send(request.substr(0, 30));
    RawHttpClient stalledBody(port);
    // Everything but the last 20 bytes, so the head is complete and the body is not.
    stalledBody.send(request.substr(0, request.size() - 20));
    RawHttpClient refused(port);
    const std::string refusedRequest = httpPost(std::string(4096, ' '), kUser, "wrong");
    // Half the request with a wrong password is enough for the service to answer 401 before the
    // body ends.
    refused.send(refusedRequest.substr(0, refusedRequest.size() / 2));
    ASSERT_EQ(refused.readReply().status, 401);

    service.signal(SIGTERM);
    // Far below the time-outs; stopping itself takes milliseconds.
    EXPECT_EQ(service.waitForExit(std::chrono::seconds(3)), 0);
    EXPECT_TRUE(slowHead.readReply().closed);
    EXPECT_TRUE(stalledBody.readReply().closed);
    EXPECT_TRUE(kept.readReply().closed);
}

TEST(VorinServiceProcessTest, stopsOnSigint)
{
    ServiceProcess service(serviceArguments());
    ASSERT_EQ(service.firstLine().rfind("listening on", 0), 0u);
    service.signal(SIGINT);
    EXPECT_EQ(service.waitForExit(), 0);
}

TEST(VorinServiceProcessTest, refusesToStartWithoutUsableArgumentsOrData)
{
    const std::string data = ServiceRunner::sampleDataFile().toStdString();
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"--port", "0"}, 2},
        {{"--data", data}, 2},
        {{"--port", "port", "--data", data}, 2},
        {{"--port", "70000", "--data", data}, 2},
        {{"--port", "0", "--data", data, "--max-request-bytes", "0"}, 2},
        {{"--port", "0", "--data", data, "--max-request-bytes", "much"}, 2},
        {{"--port", "0", "--data", "/nonexistent/sample-data.json"}, 1},
    };
    // Bad arguments end with exit code 2 and an unreadable data file with 1; in neither case is a
    // line announced.
    for (const auto &[arguments, exitCode] : cases) {
        ServiceProcess service(arguments);
        ASSERT_TRUE(service.started());
        EXPECT_EQ(service.firstLine(), "");
        EXPECT_EQ(service.waitForExit(), exitCode) << arguments.back();
    }
}
