/*
 * Posts one request per table row through TRQHttpApi to a scripted local server and compares the
 * text FailureText makes of the outcome. shownFor() prepares the reply or a closed port, posts,
 * and waits until one callback has filled the result. The failure callback's message and code go
 * through forFailedReply(), the network callback's status through forNetworkError(). The rows
 * share the server and the configured main port, so a change made for one row lasts into the next.
 */
#include "common/FailureText.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "support/DevServerFixture.h"

#include <QJsonObject>
#include <QTcpServer>

#include <optional>

namespace {

using devserver::Endpoint;
using devserver::Reply;

const QString kService = QStringLiteral("30106");

class FailureTextTest : public DevServerFixture
{
protected:
    // Posts through the request client and returns what a screen shows of the failure.
    std::optional<QString> shownFor(const std::optional<Reply>& reply)
    {
        if (reply) {
            server().setReply(Endpoint::Main, kService, *reply);
        } else {
            // Listening and closing again gives a port number the system had just found free, so
            // nothing is expected to answer there.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            const quint16 closed = probe.serverPort();
            probe.close();
            ServerConfig::setMainPort(closed);
        }
        // Stays empty until a callback writes it. The callbacks hold it by reference, so the wait
        // must come before the return. If none runs in time, the empty optional differs from each
        // expected text and the row fails.
        std::optional<QString> shown;
        TRQHttpApi api;
        // A success writes a word that no row expects, so it shows up as a mismatch and not as a
        // timeout.
        api.postWithApiPath(
            ServerConfig::mainApiPath(), {{QStringLiteral("service"), kService}}, {},
            [&shown](const QVariantMap&) { shown = QStringLiteral("success"); },
            [&shown](const QString& message, const QString& code) {
                shown = FailureText::forFailedReply(message, code);
            },
            {}, [&shown](const QString& status) { shown = FailureText::forNetworkError(status); });
        waitUntil([&] { return shown.has_value(); });
        return shown;
    }
};

TEST_F(FailureTextTest, EveryFailureReadsAsWordsWithItsStatusOrCode)
{
    const QString noConnection = QStringLiteral("联网失败，请检查网络后再试");
    const QString general = QStringLiteral("请求失败，请稍后再试");
    // An unknown code is quoted only if it looks like one: 123456 as string or number gives the
    // same sentence, while markup or forty nines fall back to the general text.
    const struct
    {
        const char* name;
        std::optional<Reply> reply; // none: nothing listens on the main port
        QString shown;
    } cases[] = {
        {"connection dropped", Reply::drop(), noConnection},
        {"status 502", Reply::status(502), QStringLiteral("服务器出错（502），请稍后再试")},
        {"status 404", Reply::status(404), QStringLiteral("服务器出错（404），请稍后再试")},
        {"status 500 with a success body", Reply::raw(R"({"result":"100000"})", "application/json", 500),
         QStringLiteral("服务器出错（500），请稍后再试")},
        {"code in the table", Reply::result(QStringLiteral("100301")), QStringLiteral("该手机号已被注册")},
        {"empty code, which the table has", Reply::result(QString()), QStringLiteral("推荐人不存在")},
        {"code outside the table", Reply::result(QStringLiteral("123456")),
         QStringLiteral("请求失败（代码 123456），请稍后再试")},
        {"code outside the table as a number", Reply::json(QJsonObject{{"result", 123456}}),
         QStringLiteral("请求失败（代码 123456），请稍后再试")},
        {"upper-case code only", Reply::json(QJsonObject{{"RESULT", "1001"}}),
         QStringLiteral("请求失败（代码 1001），请稍后再试")},
        {"code that is no number", Reply::result(QStringLiteral("<b>bad</b>")), general},
        {"code far too long", Reply::result(QString(40, QLatin1Char('9'))), general},
        {"null code", Reply::json(QJsonObject{{"result", QJsonValue::Null}}), general},
        {"no code at all", Reply::json(QJsonObject{{"datas", 1}}), general},
        {"reply that is no JSON object", Reply::raw("ok:upload/a.png"), general},
        {"no server listening (last: the port stays closed)", std::nullopt, noConnection},
    };
    // Order matters: the row without a reply moves the main port and nothing here moves it back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownFor(c.reply), c.shown);
    }
}

} // namespace
