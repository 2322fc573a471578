/*
 * Holds the server address, ports and limits for the whole process and builds the service
 * addresses from them. load and applyArguments both go through applyValue, which checks a text and
 * calls the matching setter, so whichever runs later wins. The timeout and size setters also pass
 * their value on to the HTTP client or the image loader, which keep their own copies. Addresses
 * are put together at each call, so a changed host, port or scheme shows in the next one.
 */
#include "net/ServerConfig.h"

#include "platform/HttpClient.h"
#include "platform/ImageLoader.h"

#include <QHash>
#include <QSettings>
#include <QtDebug>

namespace {

// The settings in force, starting from the defaults. Creating this does not inform the platform
// classes; only the setters and resetToDefaults do.
struct Values
{
    QString host = QStringLiteral("127.0.0.1");
    QString scheme = QStringLiteral("http");
    int mainPort = ServerConfig::kDefaultMainPort;
    int vehiclePort = ServerConfig::kDefaultVehiclePort;
    int uploadPort = ServerConfig::kDefaultUploadPort;
    int forumPort = ServerConfig::kDefaultForumPort;
    int timeoutSeconds = ServerConfig::kDefaultTimeoutSeconds;
    int maxReplyKilobytes = ServerConfig::kDefaultMaxReplyKilobytes;
    int maxImageKilobytes = ServerConfig::kDefaultMaxImageKilobytes;
};

// One shared instance, created on first use, so it is ready even if called while other static
// objects are being initialised.
Values& values()
{
    static Values v;
    return v;
}

// A picture whose header announces more pixels is refused before it is decoded.
void setMaxImageMegapixels(int megapixels)
{
    // Widened before multiplying because 3000 megapixels is 3,000,000,000 and exceeds an int. The
    // limit is handed straight to the image loader and has no field in Values.
    platform::ImageLoader::setMaxImagePixels(qint64(megapixels) * 1000 * 1000);
}

// 1 and 65535 are accepted, 0 and 65536 are not.
bool validPort(int port)
{
    return port > 0 && port <= 65535;
}

// Applies one named value from the settings file or the command line; a bad value is
// reported and leaves the setting as it was.
void applyValue(const QString& name, const QString& value)
{
    bool ok = true;
    // Converted up front for all names, but ok counts only in the number branches; a host or
    // scheme is expected to fail here.
    const int number = value.toInt(&ok);
    const QString lower = value.trimmed().toLower();
    if (name == QLatin1String("host")) {
        if (value.trimmed().isEmpty())
            qWarning("server setting host: empty value ignored");
        else
            ServerConfig::setHost(value.trimmed());
        return;
    }
    if (name == QLatin1String("scheme")) {
        if (lower != QLatin1String("http") && lower != QLatin1String("https"))
            qWarning("server setting scheme: only http and https are supported");
        else
            ServerConfig::setScheme(lower);
        return;
    }
    // Maps a setting's name to its setter. A new positive number needs a row here and its key in
    // load.
    static const QHash<QString, void (*)(int)> positiveSetters = {
        {QStringLiteral("timeoutSeconds"), &ServerConfig::setTimeoutSeconds},
        {QStringLiteral("maxReplyKilobytes"), &ServerConfig::setMaxReplyKilobytes},
        {QStringLiteral("maxImageKilobytes"), &ServerConfig::setMaxImageKilobytes},
        {QStringLiteral("maxImageMegapixels"), &setMaxImageMegapixels},
    };
    // A name that is not in the table gives a null pointer, so control moves on to the port table.
    if (const auto setter = positiveSetters.value(name)) {
        // Texts such as "30s", or numbers too large for an int, leave ok false and are refused
        // like zero or a negative.
        if (!ok || number <= 0)
            qWarning("server setting %s: not a positive number", qPrintable(name));
        else
            setter(number);
        return;
    }
    static const QHash<QString, void (*)(int)> portSetters = {
        {QStringLiteral("mainPort"), &ServerConfig::setMainPort},
        {QStringLiteral("vehiclePort"), &ServerConfig::setVehiclePort},
        {QStringLiteral("uploadPort"), &ServerConfig::setUploadPort},
        {QStringLiteral("forumPort"), &ServerConfig::setForumPort},
    };
    if (const auto setter = portSetters.value(name)) {
        // The port setters store what they are given, so the range has to be checked before the
        // call.
        if (!ok || !validPort(number))
            qWarning("server setting %s: not a port number", qPrintable(name));
        else
            setter(number);
    }
}

QString authority(int port)
{
    QString host = ServerConfig::host();
    // The colons of an IPv6 address would run into the one before the port, so "::1" with port 80
    // becomes "[::1]:80". A host already in brackets is left alone.
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']'); // an IPv6 address
    return host + QLatin1Char(':') + QString::number(port);
}

} // namespace

void ServerConfig::load()
{
    QSettings settings;
    load(settings);
}

void ServerConfig::load(QSettings& settings)
{
    // Puts "server/" before the keys read below; endGroup must follow so the caller's object gets
    // its former group back.
    settings.beginGroup(QStringLiteral("server"));
    // Only keys listed here are read, and one that is absent keeps its current value rather than
    // going back to the default.
    for (const QString& key : {QStringLiteral("host"), QStringLiteral("scheme"), QStringLiteral("mainPort"),
                               QStringLiteral("vehiclePort"), QStringLiteral("uploadPort"), QStringLiteral("forumPort"),
                               QStringLiteral("timeoutSeconds"), QStringLiteral("maxReplyKilobytes"),
                               QStringLiteral("maxImageKilobytes"), QStringLiteral("maxImageMegapixels")})
        if (settings.contains(key))
            applyValue(key, settings.value(key).toString());
    settings.endGroup();
}

// Accepts both "--main-port=8080" and "--main-port 8080". Called after load, it overrides the
// settings file.
void ServerConfig::applyArguments(const QStringList& arguments)
{
    // The reply and image limits have no flag and can be set only from the settings file or in
    // code.
    static const QHash<QString, QString> flags = {
        {QStringLiteral("--host"), QStringLiteral("host")},
        {QStringLiteral("--scheme"), QStringLiteral("scheme")},
        {QStringLiteral("--main-port"), QStringLiteral("mainPort")},
        {QStringLiteral("--vehicle-port"), QStringLiteral("vehiclePort")},
        {QStringLiteral("--upload-port"), QStringLiteral("uploadPort")},
        {QStringLiteral("--forum-port"), QStringLiteral("forumPort")},
        {QStringLiteral("--timeout-seconds"), QStringLiteral("timeoutSeconds")},
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Splits at the first equals sign, so later ones stay part of the value.
        const qsizetype eq = argument.indexOf(QLatin1Char('='));
        const QString flag = eq < 0 ? argument : argument.left(eq);
        const auto name = flags.constFind(flag);
        // Unknown arguments, the program's own name among them, are passed over without a warning.
        if (name == flags.constEnd())
            continue;
        // In the form without an equals sign the index moves on past the value, so the value is
        // not examined as a flag itself. A flag at the very end has no value and is only reported.
        if (eq >= 0)
            applyValue(name.value(), argument.mid(eq + 1));
        else if (i + 1 < arguments.size())
            applyValue(name.value(), arguments[++i]);
        else
            qWarning("%s needs a value", qPrintable(flag));
    }
}

// Resets the copies in the HTTP client and the image loader along with Values; otherwise they
// would go on using the old limits.
void ServerConfig::resetToDefaults()
{
    values() = Values{};
    platform::HttpClient::setDefaultTimeoutMs(kDefaultTimeoutSeconds * 1000);
    platform::HttpClient::setDefaultMaxReplyBytes(qint64(kDefaultMaxReplyKilobytes) * 1024);
    platform::ImageLoader::setMaxImageBytes(qint64(kDefaultMaxImageKilobytes) * 1024);
    platform::ImageLoader::setMaxImagePixels(platform::ImageLoader::kDefaultMaxImagePixels);
}

QString ServerConfig::host()
{
    return values().host;
}
// Stores the host as given; trimming and the test for an empty text happen in applyValue.
void ServerConfig::setHost(const QString& host)
{
    values().host = host;
}
QString ServerConfig::scheme()
{
    return values().scheme;
}
int ServerConfig::mainPort()
{
    return values().mainPort;
}
void ServerConfig::setMainPort(int port)
{
    values().mainPort = port;
}
int ServerConfig::vehiclePort()
{
    return values().vehiclePort;
}
void ServerConfig::setVehiclePort(int port)
{
    values().vehiclePort = port;
}
int ServerConfig::uploadPort()
{
    return values().uploadPort;
}
void ServerConfig::setUploadPort(int port)
{
    values().uploadPort = port;
}
int ServerConfig::forumPort()
{
    return values().forumPort;
}
void ServerConfig::setForumPort(int port)
{
    values().forumPort = port;
}
int ServerConfig::timeoutSeconds()
{
    return values().timeoutSeconds;
}

// Ignores other schemes, and "HTTPS" too, because the comparison is case-sensitive; applyValue
// lowers the text beforehand.
void ServerConfig::setScheme(const QString& scheme)
{
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        values().scheme = scheme;
}

// Zero and negatives leave the old timeout in place. The client counts in milliseconds, so 30 is
// passed on as 30000.
void ServerConfig::setTimeoutSeconds(int seconds)
{
    if (seconds <= 0)
        return;
    values().timeoutSeconds = seconds;
    platform::HttpClient::setDefaultTimeoutMs(seconds * 1000);
}

int ServerConfig::maxReplyKilobytes()
{
    return values().maxReplyKilobytes;
}
// Read from the settings at each call and not held in Values, so resetToDefaults does not change
// it.
QString ServerConfig::webAddress()
{
    return QSettings().value(QStringLiteral("server/webAddress"), QStringLiteral("www.mingcheng.com")).toString();
}

int ServerConfig::maxImageKilobytes()
{
    return values().maxImageKilobytes;
}

// Keeps kilobytes for the getter and gives the client bytes: 512 becomes 524288. The qint64
// conversion keeps large settings from overflowing an int.
void ServerConfig::setMaxReplyKilobytes(int kilobytes)
{
    if (kilobytes <= 0)
        return;
    values().maxReplyKilobytes = kilobytes;
    platform::HttpClient::setDefaultMaxReplyBytes(qint64(kilobytes) * 1024);
}

// Works like setMaxReplyKilobytes, but the limit goes to the image loader.
void ServerConfig::setMaxImageKilobytes(int kilobytes)
{
    if (kilobytes <= 0)
        return;
    values().maxImageKilobytes = kilobytes;
    platform::ImageLoader::setMaxImageBytes(qint64(kilobytes) * 1024);
}

// Returns host, port and path without a scheme; urlForApiPath adds it.
QString ServerConfig::mainApiPath()
{
    return authority(mainPort()) + QStringLiteral("/MingtuServer");
}

QString ServerConfig::vehicleApiPath()
{
    return authority(vehiclePort());
}

// The operation is appended unchanged, so "putMood" ends the path as "/forumweb/putMood".
QString ServerConfig::forumApiPath(const QString& operation)
{
    return authority(forumPort()) + QStringLiteral("/forumweb/") + operation;
}

// Expects a path without a scheme, as the three ApiPath methods return it. The result of uploadUrl
// already has one and would get a second.
QUrl ServerConfig::urlForApiPath(const QString& apiPath)
{
    return QUrl(scheme() + QStringLiteral("://") + apiPath);
}

QString ServerConfig::uploadUrl()
{
    return scheme() + QStringLiteral("://") + authority(uploadPort());
}

QString ServerConfig::uploadRootUrl()
{
    return uploadUrl();
}

// Ends in a slash, so a relative image path can be appended directly.
QString ServerConfig::imageBaseUrl()
{
    return uploadUrl() + QStringLiteral("/carupload/client/");
}
