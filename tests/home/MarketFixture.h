#pragma once

#include "app/AppDelegate.h"
#include "app/ZKTabBarController.h"
#include "common/PQTableView.h"
#include "home/MCMarketViewController.h"
#include "home/MCSearchInputView.h"
#include "home/MCSearchOrderView.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ScrollGestures.h"
#include "platform/ScrollView.h"
#include "platform/TableViewCell.h"
#include "platform/UserDefaults.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"
#include "support/DevServerFixture.h"
#include "support/TestDriver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <memory>

// The app started on its main screen against the local servers, with a settings file of its own,
// and the helpers to use its market tab as a person would.
class MarketFixture : public DevServerFixture
{
protected:
    static constexpr const char* kArrowIdle = "下拉非当前";
    static constexpr const char* kArrowCurrent = "下拉当前";
    static constexpr const char* kArrowOpen = "收起";
    static constexpr const char* kProbe = "testProbe";

    void SetUp() override
    {
        DevServerFixture::SetUp();
        TestDriver::resetPlatform();
        ASSERT_TRUE(m_dir.isValid());
        platform::UserDefaults::setStoragePathForTesting(m_dir.filePath(QStringLiteral("defaults.ini")));
    }

    void TearDown() override
    {
        stop();
        TestDriver::resetPlatform();
        DevServerFixture::TearDown();
    }

    // Straight to the main screen, as every start after the first, on a screen of the class given.
    AppDelegate* start(const QString& screenClass = QStringLiteral("4.7"))
    {
        platform::Screen::setScreenClass(screenClass);
        platform::UserDefaults::standard().setObject(platform::Application::bundleShortVersion(),
                                                     QStringLiteral("vession"));
        m_app = std::make_unique<platform::Application>();
        m_delegate = std::make_unique<AppDelegate>();
        m_app->setDelegate(m_delegate.get());
        EXPECT_TRUE(m_delegate->didFinishLaunchingWithOptions(m_app.get(), {}));
        TestDriver::processEvents();
        return m_delegate.get();
    }

    void stop()
    {
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }

    AppDelegate* app() const { return m_delegate.get(); }

    // Taps a tab of the tab bar by its title.
    bool tapTab(const QString& title) const
    {
        for (QWidget* w : driver.findAllText(title)) {
            if (w->mapTo(w->window(), QPoint()).y() > int(platform::Screen::main().bounds().height()) - 50)
                return driver.tap(w);
        }
        return false;
    }

    // Opens the market tab and waits for its first page (or its retry button).
    void openMarket()
    {
        const qsizetype before = listRequests().size();
        ASSERT_TRUE(tapTab(QStringLiteral("车市")));
        ASSERT_TRUE(waitUntil([&] { return listRequests().size() > before; }));
        settle();
    }

    // Home and back to the market: the market appears again.
    void reopenMarket()
    {
        ASSERT_TRUE(tapTab(QStringLiteral("首页")));
        TestDriver::processEvents();
        openMarket();
    }

    MCMarketViewController* market() const
    {
        auto* nav = qobject_cast<platform::NavigationController*>(
            m_delegate->fbTabbarController()->viewControllers().value(1));
        return nav ? qobject_cast<MCMarketViewController*>(nav->viewControllers().value(0)) : nullptr;
    }

    platform::NavigationController* marketNav() const
    {
        return qobject_cast<platform::NavigationController*>(
            m_delegate->fbTabbarController()->viewControllers().value(1));
    }

    // The app's requests the main server received, in order (the test's own asking left out).
    QList<devserver::ReceivedRequest> appRequests()
    {
        QList<devserver::ReceivedRequest> found;
        for (const devserver::ReceivedRequest& request : server().receivedRequests(devserver::Endpoint::Main)) {
            if (!request.fields.contains(QString::fromLatin1(kProbe)))
                found.append(request);
        }
        return found;
    }

    // The app's list requests (services 30301 to 30314), in order.
    QList<QVariantMap> listRequests()
    {
        QList<QVariantMap> found;
        for (const devserver::ReceivedRequest& request : appRequests()) {
            const int service = request.key.toInt();
            if (service >= 30301 && service <= 30314)
                found.append(request.fields);
        }
        return found;
    }

    QVariantMap lastListRequest()
    {
        const QList<QVariantMap> all = listRequests();
        return all.isEmpty() ? QVariantMap() : all.last();
    }

    int requestsFor(const QString& service)
    {
        int count = 0;
        for (const devserver::ReceivedRequest& request : appRequests())
            count += request.key == service ? 1 : 0;
        return count;
    }

    // What the main server answers to a request of these fields, asked over HTTP; marked as the
    // test's own, so that it does not count as the app's.
    QVariantMap answerTo(const QVariantMap& fields)
    {
        QByteArray body = QByteArray(kProbe) + "=1";
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
            body += '&' + QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value().toString());
        return QJsonDocument::fromJson(postFormAndWait(mainUrl(), body).body).object().toVariantMap();
    }

    QVariantList rowsAnswering(const QVariantMap& fields)
    {
        return answerTo(fields).value(QStringLiteral("datas")).toList();
    }

    // Lets the replies to what was sent so far arrive and be shown.
    void settle()
    {
        EXPECT_TRUE(waitUntilSettled()) << "the exchanges did not end";
        TestDriver::processEvents();
    }

    // The rows the list shows, top to bottom: each row's title.
    QStringList shownTitles() const
    {
        PQTableView* list = market()->listView();
        QList<platform::TableViewCell*> cells = list->visibleCells();
        std::sort(cells.begin(), cells.end(),
                  [](platform::TableViewCell* a, platform::TableViewCell* b) { return a->y() < b->y(); });
        QStringList titles;
        for (platform::TableViewCell* cell : cells) {
            if (!list->isVisible() || !cell->isVisible())
                continue;
            for (auto* label : cell->contentView()->findChildren<platform::Label*>()) {
                if (label->geometry().topLeft() == QPoint(17, 0))
                    titles.append(label->text());
            }
        }
        return titles;
    }

    static QStringList titlesOf(const QVariantList& rows, int count)
    {
        QStringList titles;
        for (const QVariant& row : rows.mid(0, count))
            titles.append(row.toMap().value(QStringLiteral("title")).toString());
        return titles;
    }

    // A visible button with this text; the filter bar and the panels share some words.
    platform::Button* visibleButton(const QString& text, QWidget* within = nullptr) const
    {
        for (platform::Button* b : driver.findAll<platform::Button>()) {
            if (b->text() == text && (!within || within->isAncestorOf(b)))
                return b;
        }
        return nullptr;
    }

    platform::Button* barButton(int index) const
    {
        return qobject_cast<platform::Button*>(
            platform::viewWithTag(market()->filterBar(), MCMarketViewController::kBarButtonTagBase + index));
    }

    // Taps a filter-bar button, first dragging the bar as far as it takes to bring it into view.
    bool tapBar(int index)
    {
        platform::ScrollView* bar = market()->filterBar();
        platform::Button* button = barButton(index);
        if (!button)
            return false;
        for (int attempt = 0; attempt < 4; ++attempt) {
            const QRect inBar(button->mapTo(bar, QPoint()), button->size());
            if (bar->rect().contains(inBar))
                break;
            const int dx = inBar.left() < 0 ? 150 : -150;
            const QPoint from(bar->width() / 2, 20);
            gestures::drag(bar->viewport(), from, from + QPoint(dx, 0), 10);
            settle();
        }
        return driver.tap(button);
    }

    // Which of the three arrow images the bar button shows.
    QString arrowOf(int index) const
    {
        auto* arrow = qobject_cast<platform::ImageView*>(
            platform::viewWithTag(barButton(index), MCMarketViewController::kArrowTagBase + index));
        if (!arrow)
            return {};
        for (const char* name : {kArrowIdle, kArrowCurrent, kArrowOpen}) {
            if (arrow->image().toImage() == platform::Image::named(QString::fromUtf8(name), QSizeF(7.5, 5.5)).toImage())
                return QString::fromUtf8(name);
        }
        return QStringLiteral("?");
    }

    // The bar button marked current: selected, with the arrow of a closed panel.
    void expectMarked(int index, const char* why)
    {
        EXPECT_TRUE(barButton(index)->isSelected()) << why;
        EXPECT_EQ(arrowOf(index), kArrowCurrent) << why;
    }

    // The open drop-down panel, if any.
    QWidget* openPanel() const
    {
        QList<QWidget*> open;
        for (auto* panel : driver.findAll<MCSearchOrderView>())
            open.append(panel);
        for (auto* panel : driver.findAll<MCSearchInputView>())
            open.append(panel);
        return open.size() == 1 ? open.first() : nullptr;
    }

    int openPanels() const
    {
        return int(driver.findAll<MCSearchOrderView>().size() + driver.findAll<MCSearchInputView>().size());
    }

    // Taps an entry of the open panel.
    bool tapEntry(const QString& label) const
    {
        QWidget* panel = openPanel();
        return panel && driver.tap(visibleButton(label, panel));
    }

    QString tip() const
    {
        const auto alerts = driver.findAll<platform::AlertView>();
        return alerts.isEmpty() ? QString() : alerts.first()->message();
    }

    // The back button at the left of the top screen's bar.
    bool tapBack() const
    {
        for (platform::Button* button : driver.findAll<platform::Button>()) {
            if (button->geometry() == QRect(0, 20, 44, 44))
                return driver.tap(button);
        }
        return false;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<platform::Application> m_app;
    std::unique_ptr<AppDelegate> m_delegate;
    TestDriver driver;
};
