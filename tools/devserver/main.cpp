/*
 * Checks the command line, starts four local servers through one DevServer, prints their addresses
 * and then logs requests until it is stopped. SIGINT or SIGTERM travels through a socket pair into
 * the event loop, which makes exec() return so that the destructors run. Exit status 2 means a bad
 * argument, 1 a server that could not start.
 */
#include "devserver/DevServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTime>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

using devserver::DevServer;

namespace {

// The handler writes to [1] and the notifier watches [0]; global because a signal handler is given
// only the signal number.
int g_signalSockets[2] = {-1, -1};

// Calls write() alone, as few functions are allowed inside a signal handler and
// QCoreApplication::quit() is not among them.
void onStopSignal(int)
{
    const char byte = 1;
    if (::write(g_signalSockets[1], &byte, 1) < 0)
        return;
}

// SIGINT and SIGTERM end the event loop, so the server is destroyed as usual and takes its
// folder of uploaded pictures with it.
void quitOnStopSignals(QCoreApplication& app)
{
    // Comes before sigaction(), so the handler never writes to -1; on failure the signals keep
    // their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalSockets) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalSockets[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Leaves port as the caller set it when the option is absent, and returns false only after
// printing an error: 70000, -1 and abc are refused, 0 passes.
bool readPort(const QCommandLineParser& parser, const QString& option, quint16& port)
{
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    const uint value = parser.value(option).toUInt(&ok);
    // The range is tested before the cast, since quint16(65536) would wrap to 0.
    if (!ok || value > 65535) {
        std::fprintf(stderr, "--%s: not a port number\n", qPrintable(option));
        return false;
    }
    port = quint16(value);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mingcheng-devserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-ins for the main service, vehicle data, "
                                                    "image upload and forum servers."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("host"), QStringLiteral("Address to listen on (default 127.0.0.1)."), QStringLiteral("address"),
         QStringLiteral("127.0.0.1")},
        {QStringLiteral("main-port"), QStringLiteral("Main service port (default 5666)."), QStringLiteral("port")},
        {QStringLiteral("vehicle-port"), QStringLiteral("Vehicle data port (default 5660)."), QStringLiteral("port")},
        {QStringLiteral("upload-port"), QStringLiteral("Image upload port (default 5661)."), QStringLiteral("port")},
        {QStringLiteral("forum-port"), QStringLiteral("Forum port (default 8082)."), QStringLiteral("port")},
    });
    parser.process(app);

    devserver::Ports ports;
    if (!readPort(parser, QStringLiteral("main-port"), ports.main)
        || !readPort(parser, QStringLiteral("vehicle-port"), ports.vehicle)
        || !readPort(parser, QStringLiteral("upload-port"), ports.upload)
        || !readPort(parser, QStringLiteral("forum-port"), ports.forum))
        return 2;
    const QString host = parser.value(QStringLiteral("host"));
    // QHostAddress parses addresses but looks up no names, so localhost is mapped by hand to the
    // IPv4 loopback.
    const QHostAddress address = host == QLatin1String("localhost") ? QHostAddress(QHostAddress::LocalHost)
                                                                    : QHostAddress(host);
    if (address.isNull()) {
        std::fprintf(stderr, "--host: not an IP address: %s\n", qPrintable(host));
        return 2;
    }

    // A signal during start() leaves its byte in the socket, and the loop quits once exec() runs.
    quitOnStopSignals(app);
    DevServer server;
    if (!server.start(ports, address)) {
        std::fprintf(stderr, "cannot start: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    const devserver::Ports actual = server.ports();
    // IPv6 needs brackets before the port: ::1 is printed as [::1].
    const QString shown = address.protocol() == QAbstractSocket::IPv6Protocol ? '[' + host + ']' : host;
    std::printf("main service   http://%s:%u/MingtuServer\n", qPrintable(shown), actual.main);
    std::printf("vehicle data   http://%s:%u/\n", qPrintable(shown), actual.vehicle);
    std::printf("image upload   http://%s:%u/ (images under /carupload/client/)\n", qPrintable(shown), actual.upload);
    std::printf("forum          http://%s:%u/forumweb/\n", qPrintable(shown), actual.forum);
    std::printf("uploads kept in %s while the servers run\n", qPrintable(server.imageFolder()));
    // Piped stdout is block-buffered, so without this the addresses could stay unseen.
    std::fflush(stdout);

    QObject::connect(&server, &DevServer::requestReceived, [](const devserver::ReceivedRequest& request) {
        std::printf("%s\n", qPrintable(devserver::RequestLog::line(request, QTime::currentTime())));
        std::fflush(stdout);
    });
    return app.exec();
}
