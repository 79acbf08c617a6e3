// The stand-in estimating service as a program: serves the seed data on 127.0.0.1 until it is
// told to stop with SIGTERM or SIGINT.

#include "ServiceDataLoader.h"
#include "SoapServer.h"
#include "StandInService.h"

#include <QCommandLineParser>
#include <QStringList>

#include <csignal>
#include <iostream>

namespace {

// Command-line settings; empty user and password mean the data file's values are kept.
struct Options
{
    int port = 0;
    QString dataFile;
    QString user;
    QString password;
    VorinService::ServerLimits limits;
};

// Each argument is decoded as UTF-8, whatever the locale.
QStringList utf8Arguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    return arguments;
}

// Returns false after printing usage or the reason; --port and --data are required, the port must
// be 0 to 65535, and --max-request-bytes, when given, must be a positive number.
bool parseOptions(const QStringList &arguments, Options &options)
{
    QCommandLineParser parser;
    const QCommandLineOption port("port", "Port on 127.0.0.1, 0 for a free one.", "N");
    const QCommandLineOption data("data", "JSON file with the service's data.", "FILE");
    const QCommandLineOption user("user", "User name instead of the data file's.", "NAME");
    const QCommandLineOption password("password", "Password instead of the data file's.", "WORD");
    const QCommandLineOption maxRequest(
        "max-request-bytes",
        QString("Largest request body accepted (default %1).")
            .arg(VorinService::ServerLimits::kDefaultMaxRequestBytes),
        "N");
    parser.addOptions({port, data, user, password, maxRequest});
    bool portIsNumber = false;
    if (!parser.parse(arguments) || !parser.isSet(port) || !parser.isSet(data)) {
        std::cerr << "usage: vorin-service --port N --data FILE [--user NAME --password WORD]"
                     " [--max-request-bytes N]\n";
        if (!parser.errorText().isEmpty())
            std::cerr << parser.errorText().toStdString() << "\n";
        return false;
    }
    options.port = parser.value(port).toInt(&portIsNumber);
    if (!portIsNumber || options.port < 0 || options.port > 65535) {
        std::cerr << "invalid port: " << parser.value(port).toStdString() << "\n";
        return false;
    }
    if (parser.isSet(maxRequest)) {
        bool isNumber = false;
        options.limits.maxRequestBytes = parser.value(maxRequest).toULongLong(&isNumber);
        if (!isNumber || options.limits.maxRequestBytes == 0) {
            std::cerr << "invalid request size: " << parser.value(maxRequest).toStdString() << "\n";
            return false;
        }
    }
    options.dataFile = parser.value(data);
    options.user = parser.value(user);
    options.password = parser.value(password);
    return true;
}

// Loading errors come from ServiceDataLoader::fromFile and are reported by main's catch.
VorinService::ServiceData loadData(const Options &options)
{
    VorinService::ServiceData data = VorinService::ServiceDataLoader::fromFile(options.dataFile);
    if (!options.user.isEmpty())
        data.credentials.user = options.user.toStdString();
    if (!options.password.isEmpty())
        data.credentials.password = options.password.toStdString();
    return data;
}

} // namespace

// Exits with 2 on bad options, 1 when loading or binding throws, and 0 after a stop signal.
int main(int argc, char *argv[])
{
    Options options;
    if (!parseOptions(utf8Arguments(argc, argv), options))
        return 2;

    // Blocked before any thread starts, so every thread inherits the mask and only sigwait
    // below receives the stop signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        // The service is declared before the server, so the server, which refers to it, is
        // destroyed first.
        VorinService::StandInService service(loadData(options));
        VorinService::SoapServer server(service, options.limits);
        const int port = server.start(options.port);
        std::cout << "listening on 127.0.0.1:" << port << std::endl;
        int received = 0;
        // Blocks until SIGTERM or SIGINT arrives; which one it was is not used.
        sigwait(&stopSignals, &received);
        // Stopping here joins every server thread before the service and server go out of scope.
        server.stop();
    } catch (const std::exception &error) {
        std::cerr << "vorin-service: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
