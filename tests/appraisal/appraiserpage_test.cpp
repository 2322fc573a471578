/*
 * Checks the appraiser page from the request it sends to the telephone number it dials. The page
 * tests set the server's reply first, open the page, wait for a text that shows the reply has
 * arrived, then read or tap its rows. Dialling ends in a local recorder registered for the tel
 * scheme, so a test can count the calls. The last test needs no page and hands texts straight to
 * telephoneUrl.
 */
#include "AppraisalScreens.h"
#include "appraisal/MCPingGuShiInfoCon.h"
#include "common/MCPGCell.h"
#include "platform/Font.h"
#include "platform/Label.h"

#include <QDesktopServices>
#include <gtest/gtest.h>

using devserver::Endpoint;
using devserver::Reply;

namespace {

// Stands in for the desktop's telephone handler, so nothing leaves the test.
class Dialler : public QObject
{
    Q_OBJECT

public:
    // Keeps the URLs in the order of arrival with repeats, so dialling the same number twice shows
    // in the size.
    QList<QUrl> dialled;

public slots:
    // Qt finds this by the name passed to setUrlHandler, so it has to stay a slot called dial that
    // takes one QUrl.
    void dial(const QUrl& url) { dialled.append(url); }
};

class AppraiserPageTest : public AppraisalScreens
{
protected:
    void SetUp() override
    {
        AppraisalScreens::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("tel"), &dialler, "dial");
    }

    void TearDown() override
    {
        // The registration is global to the process while dialler dies with the fixture, so it has
        // to end here.
        QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
        AppraisalScreens::TearDown();
    }

    // Has to run before the page opens, because opening the page is what sends request 30319.
    void answer(const QString& telephone)
    {
        server().setReply(Endpoint::Main, QStringLiteral("30319"),
                          Reply::success({{"name", "李明"},
                                          {"description", "十年检测经验"},
                                          {"telephone", telephone},
                                          {"level", "高级"},
                                          {"email", "li@example.cn"}}));
    }

    // The page must be open before this runs. A cell that is not an MCPGCell comes back as null.
    MCPGCell* row(int index) const
    {
        return qobject_cast<MCPGCell*>(
            page->tablePG()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(index, 0)));
    }

    // Taps the telephone row, then the alert's button.
    void call(const QString& button)
    {
        // A failed ASSERT_TRUE leaves this helper but not the test that called it, which then runs
        // on.
        ASSERT_TRUE(driver.tap(row(2)));
        ASSERT_TRUE(tapWhenShown(button));
        TestDriver::processEvents();
    }

    Dialler dialler;
    MCPingGuShiInfoCon* page = nullptr;
};

TEST_F(AppraiserPageTest, ShowsTheAppraiserAndDialsAfterAsking)
{
    answer(QStringLiteral("029-88886666"));
    page = open(new MCPingGuShiInfoCon);
    ASSERT_TRUE(waitForText(QStringLiteral("十年检测经验")));
    const QVariantMap asked = sent(QStringLiteral("30319")).last().fields;
    // Compares the whole map, so an extra field in the request fails too.
    EXPECT_EQ(asked, (QVariantMap{{"service", "30319"}, {"guid", ""}}));

    const QStringList titles = {"名称", "描述", "电话", "级别", "邮箱"};
    const QStringList values = {"李明", "十年检测经验", "029-88886666", "高级", "li@example.cn"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(row(i)->LeftLbl->text(), titles.at(i));
        EXPECT_EQ(row(i)->RightLbl->text(), values.at(i));
        EXPECT_EQ(row(i)->RightLbl->textColor(), QColor(203, 203, 203));
        EXPECT_EQ(row(i)->LeftLbl->font(), platform::Font::system(16));
        EXPECT_EQ(row(i)->RightLbl->font(), platform::Font::system(14));
    }

    // Another row does nothing.
    ASSERT_TRUE(driver.tap(row(0)));
    TestDriver::processEvents();
    EXPECT_TRUE(tip().isEmpty());

    ASSERT_TRUE(driver.tap(row(2)));
    EXPECT_EQ(tip(), QStringLiteral("029-88886666"));
    ASSERT_TRUE(driver.tapText(QStringLiteral("取消")));
    EXPECT_TRUE(dialler.dialled.isEmpty());
    call(QStringLiteral("呼叫"));
    ASSERT_EQ(dialler.dialled.size(), 1);
    EXPECT_EQ(dialler.dialled.first().toString(QUrl::FullyEncoded), QStringLiteral("tel:029-88886666"));
}

TEST_F(AppraiserPageTest, ATextThatIsNoTelephoneNumberIsNotDialled)
{
    answer(QStringLiteral("tel:110;javascript:x"));
    page = open(new MCPingGuShiInfoCon);
    ASSERT_TRUE(waitForText(QStringLiteral("十年检测经验")));
    // The alert still offers its button for such a text, and call() checks that; the text is
    // turned down after the tap.
    call(QStringLiteral("呼叫"));
    EXPECT_TRUE(dialler.dialled.isEmpty());
}

TEST_F(AppraiserPageTest, AFailedRequestSaysWhyAndLeavesTheRowsEmpty)
{
    server().setReply(Endpoint::Main, QStringLiteral("30319"), Reply::result(QStringLiteral("100002")));
    page = open(new MCPingGuShiInfoCon);
    ASSERT_TRUE(waitForText(QStringLiteral("服务器异常")));
    EXPECT_EQ(row(0)->LeftLbl->text(), QStringLiteral("名称"));
    EXPECT_TRUE(row(0)->RightLbl->text().isEmpty());
}

TEST(TelephoneUrl, OnlyTelephoneNumbersAreDialled)
{
    // Spaces at the ends are dropped but one inside refuses the text. A plus sign goes out encoded
    // as %2B, signs without a digit are not enough, and full-width digits do not count as digits.
    const struct
    {
        QString text;
        QString url; // empty: not dialled
    } cases[] = {
        {"029-88886666", "tel:029-88886666"},
        {"13800138000", "tel:13800138000"},
        {"+8613800138000", "tel:%2B8613800138000"},
        {" 110 ", "tel:110"},
        {"", ""},
        {"+-", ""},
        {"029 8888 6666", ""},
        {"110;ext=1", ""},
        {"110@example.cn", ""},
        {"javascript:alert(1)", ""},
        {"１１０", ""},
    };
    for (const auto& each : cases) {
        const std::optional<QUrl> url = MCPingGuShiInfoCon::telephoneUrl(each.text);
        EXPECT_EQ(url ? url->toString(QUrl::FullyEncoded) : QString(), each.url) << each.text.toStdString();
    }
}

} // namespace

#include "appraiserpage_test.moc"
