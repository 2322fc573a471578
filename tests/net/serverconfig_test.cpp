/*
 * Sets server settings through setters, a settings file and command-line arguments, then reads
 * them back as addresses, ports and limits. The settings are static, so the fixture restores the
 * defaults around each test. Several values are read a second time from the HTTP client and the
 * image loader, which hold them in other units; that shows a setting reaches the code that applies
 * it. The last test takes another path, through the application's default QSettings into newly
 * built form texts.
 */
#include "appraisal/MMEstimateIndexString.h"
#include "buy/MMBuyCarMessageString.h"
#include "net/ServerConfig.h"
#include "platform/HttpClient.h"
#include "platform/ImageLoader.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ServerConfigTest : public ::testing::Test
{
protected:
    // Reset on both sides: before, so that values left by other tests cannot change the expected
    // defaults; after, so that the hosts and ports set here do not reach tests that follow in the
    // same process.
    void SetUp() override { ServerConfig::resetToDefaults(); }
    void TearDown() override { ServerConfig::resetToDefaults(); }
};

} // namespace

TEST_F(ServerConfigTest, DefaultsAddressTheLocalServers)
{
    // API paths carry host, port and path but no scheme; urlForApiPath() puts the scheme in front.
    // The upload and image addresses come with theirs already.
    EXPECT_EQ(ServerConfig::mainApiPath(), QStringLiteral("127.0.0.1:5666/MingtuServer"));
    EXPECT_EQ(ServerConfig::vehicleApiPath(), QStringLiteral("127.0.0.1:5660"));
    EXPECT_EQ(ServerConfig::forumApiPath(QStringLiteral("putMood")), QStringLiteral("127.0.0.1:8082/forumweb/putMood"));
    EXPECT_EQ(ServerConfig::uploadUrl(), QStringLiteral("http://127.0.0.1:5661"));
    EXPECT_EQ(ServerConfig::uploadRootUrl(), QStringLiteral("http://127.0.0.1:5661"));
    EXPECT_EQ(ServerConfig::imageBaseUrl(), QStringLiteral("http://127.0.0.1:5661/carupload/client/"));
    EXPECT_EQ(ServerConfig::urlForApiPath(ServerConfig::mainApiPath()),
              QUrl(QStringLiteral("http://127.0.0.1:5666/MingtuServer")));
    EXPECT_EQ(ServerConfig::timeoutSeconds(), 30);
    // The client counts in milliseconds, so 30 seconds arrive as 30000.
    EXPECT_EQ(platform::HttpClient::defaultTimeoutMs(), 30000);
    EXPECT_EQ(platform::HttpClient::defaultMaxReplyBytes(), 4 * 1024 * 1024);
    EXPECT_EQ(platform::ImageLoader::maxImageBytes(), 16 * 1024 * 1024);
    EXPECT_EQ(platform::ImageLoader::maxImagePixels(), platform::ImageLoader::kDefaultMaxImagePixels);
}

TEST_F(ServerConfigTest, AddressesFollowHostSchemeAndPorts)
{
    // An IPv6 host is given bare and gains its brackets in the addresses, where the colon before
    // the port would otherwise be ambiguous: "::1" with port 6000 becomes "[::1]:6000".
    ServerConfig::setHost(QStringLiteral("::1"));
    ServerConfig::setScheme(QStringLiteral("https"));
    ServerConfig::setMainPort(6000);
    ServerConfig::setUploadPort(6001);
    // A refused scheme leaves the earlier one in force instead of going back to the default, so
    // the addresses below still begin with https.
    ServerConfig::setScheme(QStringLiteral("ftp")); // not honoured
    EXPECT_EQ(ServerConfig::mainApiPath(), QStringLiteral("[::1]:6000/MingtuServer"));
    EXPECT_EQ(ServerConfig::urlForApiPath(ServerConfig::mainApiPath()).toString(),
              QStringLiteral("https://[::1]:6000/MingtuServer"));
    EXPECT_EQ(ServerConfig::imageBaseUrl(), QStringLiteral("https://[::1]:6001/carupload/client/"));
}

TEST_F(ServerConfigTest, SettingsFileThenArgumentsOverride)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QSettings settings(folder.filePath(QStringLiteral("app.ini")), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("server"));
    settings.setValue(QStringLiteral("host"), QStringLiteral("10.0.0.5"));
    settings.setValue(QStringLiteral("scheme"), QStringLiteral("https"));
    settings.setValue(QStringLiteral("mainPort"), 7000);
    // Unusable values stand among good ones: a text that is no number, a port above 65535 and,
    // further down, a negative size. Each must leave its own default in place without keeping the
    // other keys from loading.
    settings.setValue(QStringLiteral("vehiclePort"), QStringLiteral("not a port"));
    settings.setValue(QStringLiteral("forumPort"), 70000);
    settings.setValue(QStringLiteral("timeoutSeconds"), 12);
    settings.setValue(QStringLiteral("maxReplyKilobytes"), 64);
    settings.setValue(QStringLiteral("maxImageKilobytes"), -5);
    settings.setValue(QStringLiteral("maxImageMegapixels"), 40);
    settings.endGroup();

    ServerConfig::load(settings);
    EXPECT_EQ(ServerConfig::host(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(ServerConfig::scheme(), QStringLiteral("https"));
    EXPECT_EQ(ServerConfig::mainPort(), 7000);
    EXPECT_EQ(ServerConfig::vehiclePort(), ServerConfig::kDefaultVehiclePort);
    EXPECT_EQ(ServerConfig::forumPort(), ServerConfig::kDefaultForumPort);
    EXPECT_EQ(ServerConfig::timeoutSeconds(), 12);
    EXPECT_EQ(platform::HttpClient::defaultTimeoutMs(), 12000);
    // Kilobytes count 1024 bytes, so 64 becomes 65536, while megapixels below are decimal: 40
    // becomes 40,000,000 pixels.
    EXPECT_EQ(platform::HttpClient::defaultMaxReplyBytes(), 64 * 1024);
    EXPECT_EQ(ServerConfig::maxImageKilobytes(), ServerConfig::kDefaultMaxImageKilobytes);
    EXPECT_EQ(platform::ImageLoader::maxImageBytes(), 16 * 1024 * 1024);
    EXPECT_EQ(platform::ImageLoader::maxImagePixels(), 40 * 1000 * 1000);

    // Arguments are applied on top of what the file set. Both "--name value" and "--name=value"
    // are understood, and an option that is not a server setting, such as "--screen 5.5", is
    // passed over with its value.
    ServerConfig::applyArguments({QStringLiteral("mingcheng"), QStringLiteral("--screen"), QStringLiteral("5.5"),
                                  QStringLiteral("--host"), QStringLiteral("192.168.1.9"),
                                  QStringLiteral("--scheme=http"), QStringLiteral("--main-port=7100"),
                                  QStringLiteral("--vehicle-port"), QStringLiteral("7101"),
                                  QStringLiteral("--upload-port=0"), QStringLiteral("--forum-port"),
                                  QStringLiteral("7103"), QStringLiteral("--timeout-seconds"), QStringLiteral("5")});
    EXPECT_EQ(ServerConfig::host(), QStringLiteral("192.168.1.9"));
    EXPECT_EQ(ServerConfig::scheme(), QStringLiteral("http"));
    EXPECT_EQ(ServerConfig::mainPort(), 7100);
    EXPECT_EQ(ServerConfig::vehiclePort(), 7101);
    // Port 0 is refused. The file named no upload port, so the value that stays is the default.
    EXPECT_EQ(ServerConfig::uploadPort(), ServerConfig::kDefaultUploadPort);
    EXPECT_EQ(ServerConfig::forumPort(), 7103);
    EXPECT_EQ(ServerConfig::timeoutSeconds(), 5);
    EXPECT_EQ(platform::HttpClient::defaultTimeoutMs(), 5000);

    ServerConfig::applyArguments({QStringLiteral("--main-port")}); // value missing: unchanged
    EXPECT_EQ(ServerConfig::mainPort(), 7100);
}

// The buy and appraisal forms once showed two different addresses from two settings.
TEST_F(ServerConfigTest, TheFormsShowTheOneWebAddressOfTheSettings)
{
    EXPECT_EQ(MMBuyCarMessageString().messageArray.value(0), QStringLiteral("www.mingcheng.com"));
    EXPECT_EQ(MMEstimateIndexString().messageArray.value(0), QStringLiteral("www.mingcheng.com"));

    // The address is written to the default QSettings, which outlast this test, so a destructor
    // removes it however the test is left.
    struct Forget
    {
        ~Forget() { QSettings().remove(QStringLiteral("server/webAddress")); }
    } forget;
    QSettings().setValue(QStringLiteral("server/webAddress"), QStringLiteral("www.example.cn"));
    // New form objects are built after the write and show the new address with no call to
    // ServerConfig::load() in between.
    EXPECT_EQ(MMBuyCarMessageString().messageArray.value(0), QStringLiteral("www.example.cn"));
    EXPECT_EQ(MMEstimateIndexString().messageArray.value(0), QStringLiteral("www.example.cn"));
}
