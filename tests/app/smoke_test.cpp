/*
 * Runs the built executable as a child process and judges it from outside, by its exit, its merged
 * output and the picture it saves. Each test creates a BuiltApp, calls start() with its own
 * options and then works on the QProcess that process() hands out. The temporary home belongs to
 * the BuiltApp, so files written there have to be read while that object is alive.
 */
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

// With no port given, listen() takes a free one chosen by the system. The server closes when it
// goes out of scope, so the number returned has no listener behind it.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The built app as a person runs it: from the build folder with the libraries it finds there, with a
// home of its own, no credential store (secrets stay in memory) and servers that are not there.
class BuiltApp
{
public:
    // A failed ASSERT here only returns from start(), which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void start(const QStringList& options)
    {
        ASSERT_TRUE(m_home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), m_home.path());
        for (const char* place : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.insert(QLatin1String(place), m_home.filePath(QLatin1String(place)));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=/nonexistent/mingcheng-smoke"));
        // The four servers share one closed port, so a connection is refused at once instead of
        // waiting for a timeout.
        const QString port = QString::number(closedPort());
        m_process.setProcessEnvironment(environment);
        // Merging lets readAll() return stderr too, which puts the app's error messages into the
        // failure texts.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mingcheng")),
                        options
                            + QStringList{QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
                                          QStringLiteral("--main-port"), port, QStringLiteral("--vehicle-port"), port,
                                          QStringLiteral("--upload-port"), port, QStringLiteral("--forum-port"), port});
        ASSERT_TRUE(m_process.waitForStarted()) << m_process.errorString().toStdString();
    }

    QString homeFile(const QString& name) const { return m_home.filePath(name); }
    QProcess& process() { return m_process; }

private:
    // Declared before the process and so destroyed after it: ~QProcess kills an app that still
    // runs and waits for its end before the folder is removed.
    QTemporaryDir m_home;
    QProcess m_process;
};

// It opens its phone-sized window for the screen class asked and draws its first screen.
TEST(Smoke, TheBuiltAppStartsAndDrawsItsWindow)
{
    BuiltApp built;
    const QString shot = built.homeFile(QStringLiteral("window.png"));
    ASSERT_NO_FATAL_FAILURE(built.start({QStringLiteral("--screen"), QStringLiteral("3.5"),
                                         QStringLiteral("--screenshot"), shot, QStringLiteral("--screenshot-after"),
                                         QStringLiteral("0.2")}));
    QProcess& app = built.process();
    ASSERT_TRUE(app.waitForFinished(60000)) << "the app did not end after its screenshot";
    const std::string output = app.readAll().toStdString();
    // The exit code means something only after a normal exit, so the status is checked first.
    ASSERT_EQ(app.exitStatus(), QProcess::NormalExit) << output;
    ASSERT_EQ(app.exitCode(), 0) << output;

    const QImage window(shot);
    ASSERT_FALSE(window.isNull()) << output;
    EXPECT_EQ(window.size(), QSize(320, 480));
    QSet<QRgb> colours;
    // A sample at each eighth pixel is enough: 320x480 gives 40 columns by 60 rows, 2400 samples.
    for (int y = 0; y < window.height(); y += 8) {
        for (int x = 0; x < window.width(); x += 8)
            colours.insert(window.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 2) << "the window is blank";
}

// Whoever times the start learns when the first frame was shown.
TEST(Smoke, TheBuiltAppSaysWhenItsFirstFrameIsShown)
{
    BuiltApp built;
    ASSERT_NO_FATAL_FAILURE(built.start({QStringLiteral("--report-first-frame")}));
    QProcess& app = built.process();
    QByteArray output;
    // The line may arrive in pieces, so output is gathered and searched as a whole. The loop also
    // ends when the app exits or stays silent for 60 seconds.
    while (!output.contains("first frame\n") && app.waitForReadyRead(60000))
        output += app.readAll();
    app.kill();
    app.waitForFinished();
    EXPECT_TRUE(output.contains("first frame\n")) << output.toStdString();
}

} // namespace
