#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The built app run as a person runs it: it starts from the build folder with the libraries it finds
// there, opens its phone-sized window for the screen class asked, draws its first screen and says when
// the first frame was shown, for whoever times the start.
TEST(Smoke, TheBuiltAppStartsAndDrawsItsWindow)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* place : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(QLatin1String(place), home.filePath(QLatin1String(place)));
    // No credential store: the app keeps secrets in memory rather than asking a keyring.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent/mingcheng-smoke"));

    const QString shot = home.filePath(QStringLiteral("window.png"));
    const QString port = QString::number(closedPort());
    QProcess app;
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mingcheng")),
              {QStringLiteral("--report-first-frame"), QStringLiteral("--screen"), QStringLiteral("3.5"),
               QStringLiteral("--screenshot"), shot,
               QStringLiteral("--screenshot-after"), QStringLiteral("0.2"), QStringLiteral("--host"),
               QStringLiteral("127.0.0.1"), QStringLiteral("--main-port"), port, QStringLiteral("--vehicle-port"), port,
               QStringLiteral("--upload-port"), port, QStringLiteral("--forum-port"), port});
    ASSERT_TRUE(app.waitForStarted()) << app.errorString().toStdString();
    ASSERT_TRUE(app.waitForFinished(60000)) << "the app did not end after its screenshot";
    const std::string output = app.readAll().toStdString();
    ASSERT_EQ(app.exitStatus(), QProcess::NormalExit) << output;
    ASSERT_EQ(app.exitCode(), 0) << output;
    EXPECT_NE(output.find("first frame\n"), std::string::npos) << output;

    const QImage window(shot);
    ASSERT_FALSE(window.isNull()) << output;
    EXPECT_EQ(window.size(), QSize(320, 480));
    QSet<QRgb> colours;
    for (int y = 0; y < window.height(); y += 8) {
        for (int x = 0; x < window.width(); x += 8)
            colours.insert(window.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 2) << "the window is blank";
}

} // namespace
