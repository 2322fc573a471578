#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QSettings;

// Where the four servers live. Defaults point at the local servers on loopback; the settings
// file (group "server") and then the command line override them; tests set them directly.
class ServerConfig
{
public:
    static constexpr int kDefaultMainPort = 5666;
    static constexpr int kDefaultVehiclePort = 5660;
    static constexpr int kDefaultUploadPort = 5661;
    static constexpr int kDefaultForumPort = 8082;
    static constexpr int kDefaultTimeoutSeconds = 30;
    // The largest reply body taken from the servers, and the largest picture.
    static constexpr int kDefaultMaxReplyKilobytes = 4 * 1024;
    static constexpr int kDefaultMaxImageKilobytes = 16 * 1024;

    // Reads the group "server" of the app's settings file (keys host, scheme, mainPort,
    // vehiclePort, uploadPort, forumPort, timeoutSeconds, maxReplyKilobytes, maxImageKilobytes).
    static void load();
    static void load(QSettings& settings);
    // --host, --scheme, --main-port, --vehicle-port, --upload-port, --forum-port,
    // --timeout-seconds, each as "--flag value" or "--flag=value"; other arguments are ignored.
    static void applyArguments(const QStringList& arguments);
    static void resetToDefaults();

    static QString host();
    static void setHost(const QString& host);
    static QString scheme();
    static void setScheme(const QString& scheme); // "http" or "https"; anything else is ignored
    static int mainPort();
    static void setMainPort(int port);
    static int vehiclePort();
    static void setVehiclePort(int port);
    static int uploadPort();
    static void setUploadPort(int port);
    static int forumPort();
    static void setForumPort(int port);
    static int timeoutSeconds();
    static void setTimeoutSeconds(int seconds); // also the transport's default time-out
    static int maxReplyKilobytes();
    static void setMaxReplyKilobytes(int kilobytes); // the transport's bound on a reply
    // The marketplace's web address that the buy and appraisal forms show: the settings file's
    // "server/webAddress", read when asked.
    static QString webAddress();
    static int maxImageKilobytes();
    static void setMaxImageKilobytes(int kilobytes); // the image loader's bound on a picture

    // Api paths are host, port and path without a scheme, as the request client takes them.
    static QString mainApiPath(); // host:5666/MingtuServer
    static QString vehicleApiPath(); // host:5660
    static QString forumApiPath(const QString& operation); // host:8082/forumweb/<operation>
    static QUrl urlForApiPath(const QString& apiPath); // scheme://<api path>

    static QString uploadUrl(); // scheme://host:5661, where pictures are posted
    static QString uploadRootUrl(); // the same root; the home content's image paths follow it directly
    static QString imageBaseUrl(); // scheme://host:5661/carupload/client/, prefix of stored paths
};
