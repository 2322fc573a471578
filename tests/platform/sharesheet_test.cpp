/*
 * Shows share sheets on a host widget and checks names, layout, and what choosing or cancelling
 * leaves behind. A choice passes from the tapped cell to the clipboard, the share handler and a
 * notice on the host, and then the sheet closes. Closing only schedules deletion, so tests hold
 * the sheet in a QPointer and flush deferred deletes before expecting it to be gone. The clipboard
 * starts each test with a known text, which shows whether anything was copied.
 */
#include "OverlayTest.h"
#include "platform/ProgressHUD.h"
#include "platform/ShareSheet.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using platform::ShareSheet;
using Channel = platform::ShareSheet::Channel;

namespace {

// The order matters: the name test pairs each index with its table of expected names, and the
// layout test reads positions in this order.
const QList<Channel> kAll{Channel::WechatSession, Channel::WechatTimeline, Channel::QQ, Channel::Qzone, Channel::Sina,
                          Channel::Tencent,       Channel::WechatFavorite};

class ShareSheetTest : public OverlayTest
{
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        // A marker: if it is still there at the end, nothing was copied.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    // Carries out pending deleteLater() calls now; without this they would wait for an event loop
    // to get to them.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The channel cell whose name shows this text.
    static QWidget* cellNamed(QWidget* sheet, const QString& name)
    {
        // The label only carries the text, so its parent, the cell, is returned. Hidden labels are
        // skipped, and nullptr means no visible match.
        for (QLabel* label : sheet->findChildren<QLabel*>(QStringLiteral("shareChannelName"))) {
            if (label->text() == name && label->isVisible())
                return label->parentWidget();
        }
        return nullptr;
    }

    void tapAt(QWidget* widget)
    {
        // The click goes to the host's window at the mapped point, not straight to the widget, so
        // it also checks that nothing covers the cell.
        const QPoint centre = widget->mapTo(&host, widget->rect().center());
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, centre);
    }
};

TEST_F(ShareSheetTest, KitNamesAndShownNamesOfEveryChannel)
{
    const QList<std::pair<QString, QString>> expected{
        {"wxsession", "微信好友"}, {"wxtimeline", "微信朋友圈"}, {"qq", "QQ"},
        {"qzone", "QQ空间"},       {"sina", "新浪微博"},         {"tencent", "腾讯微博"},
        {"wxfavorite", "微信收藏"}};
    for (int i = 0; i < kAll.size(); ++i) {
        SCOPED_TRACE(expected[i].first.toStdString());
        EXPECT_EQ(ShareSheet::channelName(kAll[i]), expected[i].first);
        EXPECT_EQ(ShareSheet::displayName(kAll[i]), expected[i].second);
        EXPECT_EQ(ShareSheet::channelNamed(expected[i].first), kAll[i]);
    }
    EXPECT_EQ(ShareSheet::channelNamed(QStringLiteral("facebook")), std::nullopt);
}

TEST_F(ShareSheetTest, ShowsTheChannelsInTheOrderGivenInRowsOfFour)
{
    QPointer<ShareSheet> sheet = new ShareSheet(QString(), {}, kAll);
    sheet->show(&host);
    QList<QPoint> origins;
    for (Channel channel : kAll) {
        QWidget* cell = cellNamed(sheet, ShareSheet::displayName(channel));
        ASSERT_NE(cell, nullptr) << ShareSheet::displayName(channel).toStdString();
        origins << cell->mapTo(&host, QPoint());
    }
    // Four to a row, left to right, then the next row.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(origins[i].y(), origins[0].y());
        EXPECT_GT(origins[i].x(), origins[i - 1].x());
    }
    // Index 4 is the fifth channel: it starts the second row, lower than the first cell and with
    // the same x.
    EXPECT_GT(origins[4].y(), origins[0].y());
    EXPECT_EQ(origins[4].x(), origins[0].x());
    // The whole sheet lies on the host.
    EXPECT_LE(sheet->panelRect().bottom(), host.height());
    EXPECT_GE(sheet->panelRect().top(), 0);
    sheet->close();
}

TEST_F(ShareSheetTest, ChoosingAChannelCopiesItsAddressSaysSoAndCloses)
{
    QList<Channel> shared;
    int cancels = 0;
    QPointer<ShareSheet> sheet = new ShareSheet(QStringLiteral("text"), {}, kAll);
    // Two channels get different addresses, so the clipboard shows that the chosen channel's own
    // address was used and not just the first one set.
    sheet->setUrl(Channel::WechatSession, QStringLiteral("http://example.org/a"));
    sheet->setUrl(Channel::QQ, QStringLiteral("http://example.org/qq"));
    sheet->setTitle(Channel::QQ, QStringLiteral("标题"));
    sheet->setShareHandler([&](Channel channel) { shared << channel; });
    sheet->setCancelHandler([&] { ++cancels; });
    sheet->show(&host);

    QWidget* qq = cellNamed(sheet, QStringLiteral("QQ"));
    ASSERT_NE(qq, nullptr);
    tapAt(qq);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("http://example.org/qq"));
    EXPECT_EQ(shared, QList<Channel>{Channel::QQ});
    EXPECT_EQ(cancels, 0);
    platform::ProgressHUD* notice = platform::ProgressHUD::HUDForView(&host);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->labelText(), QStringLiteral("链接已复制，可粘贴到QQ"));
    flushDeletes();
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(ShareSheetTest, AChannelWithoutAnAddressCopiesNothingAndSaysThat)
{
    int shares = 0;
    QPointer<ShareSheet> sheet = new ShareSheet(QString(), {}, kAll);
    sheet->setShareHandler([&](Channel) { ++shares; });
    sheet->show(&host);
    // Called directly, since the tap path is covered by the test above. With no address for this
    // channel the handler must not run, but the notice still appears.
    sheet->choose(Channel::Sina);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(shares, 0);
    platform::ProgressHUD* notice = platform::ProgressHUD::HUDForView(&host);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->labelText(), QStringLiteral("没有可分享的链接"));
}

TEST_F(ShareSheetTest, CancelAndBackdropCloseWithoutSharingAndReportOnce)
{
    for (bool byBackdrop : {false, true}) {
        SCOPED_TRACE(byBackdrop ? "backdrop" : "cancel button");
        int shares = 0;
        int cancels = 0;
        QPointer<ShareSheet> sheet = new ShareSheet(QString(), {}, kAll);
        sheet->setUrl(Channel::WechatSession, QStringLiteral("http://example.org/a"));
        sheet->setShareHandler([&](Channel) { ++shares; });
        sheet->setCancelHandler([&] { ++cancels; });
        sheet->show(&host);
        if (byBackdrop) {
            // This point must lie above the panel, on the backdrop; a panel tall enough to reach
            // it would take the click instead.
            QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(187, 40));
        } else {
            QAbstractButton* cancel = nullptr;
            for (QAbstractButton* candidate : sheet->findChildren<QAbstractButton*>()) {
                if (candidate->text() == QStringLiteral("取消"))
                    cancel = candidate;
            }
            ASSERT_NE(cancel, nullptr);
            tapAt(cancel);
        }
        // The closed sheet may still exist until deferred deletes run. A choice arriving in that
        // gap must neither share nor copy, nor report a second cancel.
        if (sheet)
            sheet->choose(Channel::WechatSession);
        EXPECT_EQ(cancels, 1);
        EXPECT_EQ(shares, 0);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        flushDeletes();
        EXPECT_TRUE(sheet.isNull());
    }
}

} // namespace
