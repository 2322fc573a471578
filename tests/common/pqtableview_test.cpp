/*
 * Checks PQTableView's pull-to-refresh controls twice: in a paged list screen that loads from a
 * local server, and alone in a plain widget. In the first, a drag makes a control call the screen,
 * the screen posts a request, and the reply changes the rows, reloads the table and ends the
 * control through isRefresh(). In the second, the fixture is the delegate and only records which
 * control began, so the tests end the refresh themselves. The catalogue of titles is shared with
 * the server's handler, which reads it anew for each request.
 */
#include "common/PQTableView.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/ScrollGestures.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/UserDefaults.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/DevServerFixture.h"
#include "support/TestDriver.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>
#include <optional>

using devserver::Endpoint;
using devserver::Reply;
using platform::RefreshBaseView;

namespace {

const QString kService = QStringLiteral("39001");
// With 15 titles this gives a full page, then one of five, then an empty one.
constexpr int kPageSize = 10;

// A paged list screen as the features write it: the first page on load, the first page again on a
// pull-down (replacing the rows), the next page on a pull-up (appended), the control ended once the
// reply has been handled.
class CarListScreen : public platform::ViewController,
                      public platform::TableViewDataSource,
                      public platform::RefreshViewDelegate
{
public:
    void viewDidLoad() override
    {
        tableView = new PQTableView(view());
        tableView->setGeometry(0, 64, 375, 603);
        tableView->setRowHeight(80);
        tableView->setDataSource(this);
        tableView->hasRefreshViewWithHeader(true, true, this);
        tableView->show();
        // Comes last because the reply handler uses the table. No control started this load, hence
        // the null pointer.
        request(0, nullptr);
    }

    int numberOfRowsInSection(platform::TableView*, int) override { return int(rows.size()); }

    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override
    {
        platform::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("car"));
        if (!cell)
            cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, QStringLiteral("car"));
        // Set for new and reused cells alike, since a reused one still carries the title of
        // another row.
        cell->textLabel()->setText(rows.at(path.row));
        return cell;
    }

    void refreshViewBeginRefreshing(RefreshBaseView* control) override
    {
        // The header starts over at 0. The footer asks from the number of rows held, so with 10
        // rows the next request has id 10; this holds only while rows has no gaps.
        if (control == tableView->refreshView_header())
            request(0, control);
        else
            request(int(rows.size()), control);
    }

    // Loads count titles starting at offset id. The control is the one to end afterwards and may
    // be null.
    void request(int id, RefreshBaseView* control)
    {
        const QVariantMap params{{QStringLiteral("service"), kService},
                                 {QStringLiteral("id"), QString::number(id)},
                                 {QStringLiteral("count"), QString::number(kPageSize)}};
        // The control can be deleted before the reply comes, so the callbacks hold a guarded
        // pointer that is then null.
        QPointer<RefreshBaseView> guarded(control);
        // Copied into the success, failure and network callbacks alike. If one of them left it
        // out, the control would go on refreshing after that outcome.
        auto done = [this, guarded] { tableView->isRefresh(true, guarded); };
        // The callbacks use the screen unguarded, so none may run once it is gone.
        api.postWithApiPath(
            ServerConfig::mainApiPath(), params, {},
            [this, id, done](const QVariantMap& reply) {
                QStringList page;
                for (const QVariant& car : reply.value(QStringLiteral("data")).toList())
                    page << car.toMap().value(QStringLiteral("title")).toString();
                // Offset 0 means a reload and replaces what is held; any other offset appends. An
                // empty page therefore leaves the rows as they were, except at offset 0, where it
                // clears them.
                if (id == 0)
                    rows = page;
                else
                    rows += page;
                // Raised before the reload and done(), but in the same callback, so a test that
                // waits for the count from outside finds the rows and the control already settled.
                ++replies;
                tableView->reloadData();
                done();
            },
            [done](const QString&, const QString&) { done(); }, {}, [done](const QString&) { done(); }, this);
    }

    PQTableView* tableView = nullptr;
    QStringList rows;
    int replies = 0;
    TRQHttpApi api;
};

class PagedListTest : public DevServerFixture
{
protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        TestDriver::resetPlatform();
        ASSERT_TRUE(settingsDir.isValid());
        // Points the stored defaults at a temporary file before any control exists, so runs
        // neither read nor change the user's own settings.
        platform::UserDefaults::setStoragePathForTesting(settingsDir.filePath(QStringLiteral("defaults.ini")));
        for (int i = 1; i <= 15; ++i)
            catalogue << QStringLiteral("车源 %1").arg(i);
        // Must be registered before the window shows the screen, whose first request goes out on
        // load. The catalogue is read at request time, so a title added later appears in the next
        // reply.
        server().registerMainService(kService, [this](const QVariantMap& form) {
            const int id = form.value(QStringLiteral("id")).toInt();
            const int count = form.value(QStringLiteral("count")).toInt();
            QVariantList data;
            // mid() shortens a range that runs past the end: with 15 titles, offset 10 gives five
            // and offset 15 none.
            for (const QString& title : catalogue.mid(id, count))
                data << QVariantMap{{QStringLiteral("title"), title}};
            return Reply::success({{QStringLiteral("data"), data}});
        });

        screen = new CarListScreen;
        window = std::make_unique<platform::Window>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        // Each test starts with the first page handled, so their own waits count on from one
        // reply.
        ASSERT_TRUE(TestDriver::waitUntil([this] { return screen->replies == 1; }));
    }

    void TearDown() override
    {
        // The window goes before the screen it shows. The screen pointer is guarded, so deleting
        // it does nothing if it has already gone, be it with the window or in the test itself.
        window.reset();
        delete screen.data();
        DevServerFixture::TearDown();
    }

    QWidget* viewport() const { return screen->tableView->viewport(); }

    // Drags the list the given way, again and again as a user would, until the control at that end
    // says letting go would refresh; then lets go. False when it never does.
    bool pullUntilReleaseRefreshes(RefreshBaseView* control, int dy)
    {
        // An upward drag starts near the bottom edge and a downward one near the top, which leaves
        // the finger room to travel.
        return gestures::pullUntilReleaseRefreshes(viewport(), control, QPoint(180, dy < 0 ? 560 : 40), dy, 6);
    }

    // What the server was asked for, in order, as (id, count).
    QList<std::pair<QString, QString>> pages()
    {
        QList<std::pair<QString, QString>> asked;
        for (const devserver::ReceivedRequest& request : server().receivedRequests(Endpoint::Main))
            asked.append({request.fields.value(QStringLiteral("id")).toString(),
                          request.fields.value(QStringLiteral("count")).toString()});
        return asked;
    }

    bool shows(const QString& text) const { return driver.findText(text) != nullptr; }

    QTemporaryDir settingsDir;
    QStringList catalogue;
    QPointer<CarListScreen> screen;
    std::unique_ptr<platform::Window> window;
    TestDriver driver;
};

using Page = std::pair<QString, QString>;

TEST_F(PagedListTest, PullUpAtTheEndAppendsTheNextPageUntilAnEmptyPageChangesNothing)
{
    ASSERT_EQ(screen->rows.size(), 10);
    EXPECT_TRUE(shows(QStringLiteral("车源 1")));
    RefreshBaseView* footer = screen->tableView->refreshView_footer();

    ASSERT_TRUE(pullUntilReleaseRefreshes(footer, -500));
    // Read straight after letting go, while the request is still under way; the text returns to
    // normal once the reply is in.
    EXPECT_EQ(footer->statusLabel()->text(), "正在加载更多数据...");
    ASSERT_TRUE(TestDriver::waitUntil([&] { return screen->replies == 2; }));
    EXPECT_EQ(screen->rows.size(), 15);
    EXPECT_EQ(screen->rows.first(), "车源 1");
    // The new rows come in where the footer was.
    EXPECT_TRUE(shows(QStringLiteral("车源 11")));
    EXPECT_FALSE(footer->isRefreshing());

    // Offset 15 is the end of the catalogue, so this reply is empty. It still raises the count,
    // which is what the wait relies on.
    ASSERT_TRUE(pullUntilReleaseRefreshes(footer, -500));
    ASSERT_TRUE(TestDriver::waitUntil([&] { return screen->replies == 3; }));
    EXPECT_EQ(screen->rows.size(), 15);
    EXPECT_TRUE(shows(QStringLiteral("车源 15")));
    EXPECT_EQ(footer->state(), RefreshBaseView::State::Normal);
    EXPECT_EQ(footer->statusLabel()->text(), "上拉可以加载更多数据");
    // The room held open for the footer while loading must be given back, or a gap would stay
    // below the last row.
    EXPECT_EQ(screen->tableView->contentInset().bottom(), 0);

    EXPECT_EQ(pages(), (QList<Page>{{"0", "10"}, {"10", "10"}, {"15", "10"}}));
}

TEST_F(PagedListTest, PullDownReloadsTheFirstPageInPlaceOfEverythingHeld)
{
    // Loads the second page first, so that the reload has 15 rows to throw away and not just the
    // 10 it brings back.
    ASSERT_TRUE(pullUntilReleaseRefreshes(screen->tableView->refreshView_footer(), -500));
    ASSERT_TRUE(TestDriver::waitUntil([&] { return screen->replies == 2; }));
    ASSERT_EQ(screen->rows.size(), 15);

    // The server's handler reads this same list, so the first page becomes the new title followed
    // by the first nine old ones.
    catalogue.prepend(QStringLiteral("新到 车源"));
    RefreshBaseView* header = screen->tableView->refreshView_header();
    ASSERT_TRUE(pullUntilReleaseRefreshes(header, 500));
    EXPECT_EQ(header->statusLabel()->text(), "正在刷新数据...");
    ASSERT_TRUE(TestDriver::waitUntil([&] { return screen->replies == 3; }));

    EXPECT_EQ(screen->rows.size(), 10);
    EXPECT_EQ(screen->rows.first(), "新到 车源");
    EXPECT_TRUE(shows(QStringLiteral("新到 车源")));
    EXPECT_FALSE(shows(QStringLiteral("车源 15")));
    EXPECT_EQ(header->statusLabel()->text(), "下拉可以刷新");
    EXPECT_EQ(pages(), (QList<Page>{{"0", "10"}, {"10", "10"}, {"0", "10"}}));
}

TEST_F(PagedListTest, ScreenGoingAwayWhileALoadIsUnderWayIsSafe)
{
    // Replaces the registered reply with a late one, which leaves 300 ms to take the screen down
    // in between.
    server().setReply(Endpoint::Main, kService, Reply::delay(300));
    QPointer<RefreshBaseView> header = screen->tableView->refreshView_header();
    QPointer<PQTableView> list = screen->tableView;
    ASSERT_TRUE(pullUntilReleaseRefreshes(header, 500));
    ASSERT_TRUE(header->isRefreshing());
    // Two requests are the load on start and this pull. Waiting for the second makes sure it has
    // reached the server before the screen goes.
    ASSERT_TRUE(waitForRequests(Endpoint::Main, 2));

    // The same order as in TearDown(), which runs afterwards and finds both pointers null.
    window.reset();
    delete screen.data();
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(header.isNull());
    EXPECT_TRUE(waitUntilSettled()); // the late reply finds nobody
}

// The list view on its own, without a server.
class PQTableViewTest : public ::testing::Test, public platform::RefreshViewDelegate
{
protected:
    void SetUp() override
    {
        TestDriver::resetPlatform();
        ASSERT_TRUE(settingsDir.isValid());
        platform::UserDefaults::setStoragePathForTesting(settingsDir.filePath(QStringLiteral("defaults.ini")));
        // The host widget owns the list, so replacing or destroying it takes the list and its
        // controls along.
        host = std::make_unique<QWidget>();
        host->resize(375, 600);
        list = new PQTableView(host.get());
        list->setGeometry(host->rect());
        host->show();
    }

    // Only takes note and never ends the refresh, so a control stays refreshing until the test
    // calls isRefresh().
    void refreshViewBeginRefreshing(RefreshBaseView* control) override { began.append(control); }

    // Lets go after a fixed distance whether or not a control is ready, so it also serves where no
    // refresh is expected.
    void pullDown()
    {
        const QPoint from(180, 40);
        gestures::drag(list->viewport(), from, from + QPoint(0, 500), 20);
    }

    QTemporaryDir settingsDir;
    std::unique_ptr<QWidget> host;
    PQTableView* list = nullptr;
    QList<RefreshBaseView*> began;
};

TEST_F(PQTableViewTest, WithoutControlsItIsAPlainListAndTheRefreshCallsDoNothing)
{
    EXPECT_EQ(list->refreshView_header(), nullptr);
    EXPECT_EQ(list->refreshView_footer(), nullptr);
    // None of these calls may rely on a control being there. 212 is one of the errors that mark a
    // footer exhausted, and here there is no footer to mark.
    list->freeRefreshView();
    list->isRefresh(true, nullptr);
    list->isRefresh(true, nullptr, 212);
    pullDown();
    EXPECT_EQ(list->contentOffset(), QPointF(0, 0));
    EXPECT_TRUE(list->viewport()->findChildren<RefreshBaseView*>().isEmpty());
}

TEST_F(PQTableViewTest, AControlSwitchedOffStaysHeldButNoLongerRefreshes)
{
    list->hasRefreshViewWithHeader(true, true, this);
    QPointer<platform::RefreshHeaderView> header = list->refreshView_header();
    // Switches off the header alone; the footer flag stays on.
    list->hasRefreshViewWithHeader(false, true, this);

    // The same object is still handed out, but it is hidden and detached from the list, so a drag
    // no longer reaches it.
    ASSERT_EQ(list->refreshView_header(), header.data());
    EXPECT_EQ(header->scrollView(), nullptr);
    EXPECT_FALSE(header->isVisible());
    pullDown();
    EXPECT_TRUE(began.isEmpty());

    // Switched on again, a new header takes over and the old one goes.
    list->hasRefreshViewWithHeader(true, true, this);
    // A deletion put off to the event loop takes effect only when events run, so they are
    // processed before the old header is checked.
    TestDriver::processEvents();
    EXPECT_TRUE(header.isNull());
    EXPECT_EQ(list->viewport()->findChildren<platform::RefreshHeaderView*>().size(), 1);
    pullDown();
    EXPECT_EQ(began, QList<RefreshBaseView*>({list->refreshView_header()}));
    // The fixture has left the header refreshing, so this call ends it and must also take back the
    // space it held at the top.
    list->isRefresh(true, list->refreshView_header());
    EXPECT_FALSE(list->refreshView_header()->isRefreshing());
    EXPECT_EQ(list->contentInset().top(), 0);
}

TEST_F(PQTableViewTest, OnlyTheNoMorePagesErrorsMarkTheListExhausted)
{
    struct Case
    {
        std::optional<int> error;
        bool exhausted;
    };
    // 211 lies right beside 212 and 500 is an ordinary failure; neither may stop further loading.
    // As 500 follows 215, it also shows that an exhausted footer does not stay so into the next
    // round.
    const Case cases[] = {{std::nullopt, false}, {0, false}, {211, false}, {212, true}, {215, true}, {500, false}};
    for (const Case& c : cases) {
        list->hasRefreshViewWithHeader(true, true, this);
        // Fetched anew in each round, because switching the controls on can replace them.
        platform::RefreshFooterView* footer = list->refreshView_footer();
        footer->beginRefreshing();
        list->isRefresh(true, footer, c.error);
        EXPECT_FALSE(footer->isRefreshing());
        // The message prints -1 for the row without an error.
        EXPECT_EQ(footer->hasMorePages(), !c.exhausted) << c.error.value_or(-1);
        EXPECT_EQ(footer->statusLabel()->text(), c.exhausted ? "没有更多内容了" : "上拉可以加载更多数据");
    }
}

} // namespace
