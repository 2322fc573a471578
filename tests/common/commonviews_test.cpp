/*
 * Checks the shared widgets one by one, mostly through exact geometry, colours and texts. Pure
 * results such as a painter path or a text document are inspected directly, while the table cell,
 * the sliding notice and the refresh controls are shown and given time or gestures. The refresh
 * tests make the fixture the delegate, so a drag travels from the viewport through the scroll view
 * to a control and ends up in a list the test can compare. Tests that touch platform-wide state
 * reset it first, so their order does not matter.
 */
#include "common/MCCustomLine.h"
#include "common/MCTableViewCell.h"
#include "common/MCViewScroll.h"
#include "common/PQLabel.h"
#include "common/PQPageController.h"
#include "common/PQScrollView.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/Screen.h"
#include "platform/ScrollGestures.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/UserDefaults.h"
#include "platform/ViewController.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

#include <memory>

using platform::RefreshBaseView;

namespace {

// ---------------------------------------------------------------------------------------------
// The about page's rows.
class AboutRows : public platform::TableViewDataSource
{
public:
    int numberOfRowsInSection(platform::TableView*, int) override { return 2; }
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override
    {
        // The table hands out the cell, which may have served another row before, so both labels
        // are set on each call.
        MCTableViewCell* cell = MCTableViewCell::setCellWithTabbleView(table);
        cell->titleLbl()->setText(path.row == 0 ? QStringLiteral("版本") : QStringLiteral("客服电话"));
        cell->subLbl()->setText(path.row == 0 ? QStringLiteral("1.0.0") : QStringLiteral("400-000-0000"));
        return cell;
    }
};

class MCTableViewCellTest : public ::testing::TestWithParam<std::pair<const char*, int>>
{
protected:
    // The screen class is set through a static call and would outlive the test, so it is reset
    // here for whatever runs next.
    void TearDown() override { TestDriver::resetPlatform(); }
};

TEST_P(MCTableViewCellTest, TheValueStartsWhereTheScreenClassPutsIt)
{
    const auto [screenClass, valueX] = GetParam();
    TestDriver::resetPlatform();
    ASSERT_TRUE(platform::Screen::setScreenClass(QLatin1String(screenClass)));
    // Declared before the controller and the window and so destroyed after them: the table keeps a
    // pointer to its data source.
    AboutRows rows;
    platform::ViewController about;
    auto* table = new platform::TableView(about.view());
    table->setGeometry(0, 64, int(platform::Screen::main().bounds().width()), 400);
    table->setRowHeight(55);
    table->setDataSource(&rows);
    platform::Window window;
    window.setRootViewController(&about);
    window.makeKeyAndVisible();
    TestDriver::processEvents();

    TestDriver driver(&window);
    QWidget* title = driver.findText(QStringLiteral("客服电话"));
    QWidget* value = driver.findText(QStringLiteral("400-000-0000"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(title->geometry(), QRect(15, 13, 100, 30));
    EXPECT_EQ(value->geometry(), QRect(valueX, 13, 220, 30));
    auto* cell = qobject_cast<MCTableViewCell*>(table->visibleCells().first());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "cell");
    EXPECT_EQ(cell->accessoryType(), platform::TableViewCell::AccessoryType::DisclosureIndicator);
}

// The name generator is needed because googletest accepts just letters, digits and underscores in
// the names of parameterised tests, and the dot in the screen class is neither.
INSTANTIATE_TEST_SUITE_P(
    ScreenClasses, MCTableViewCellTest,
    ::testing::Values(std::pair("3.5", 60), std::pair("4", 60), std::pair("4.7", 110), std::pair("5.5", 150)),
    [](const ::testing::TestParamInfo<std::pair<const char*, int>>& info) {
        // "4.7" → "Screen4_7"
        return "Screen"
            + QString::fromLatin1(info.param.first).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
    });

// ---------------------------------------------------------------------------------------------
// Each line of the path: where it starts, its second point and where it ends.
struct Line
{
    QPointF start;
    std::optional<QPointF> second;
    std::optional<QPointF> end;
    friend bool operator==(const Line&, const Line&) = default;
};

// Cuts the path at its move elements and keeps three points per line; points between the second
// and the last are dropped. A line with one segment has second equal to end, and a bare move
// leaves both empty. Reading the last line is valid from the first element on, since a
// QPainterPath starts with a move.
QList<Line> linesOf(const QPainterPath& path)
{
    QList<Line> lines;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            lines.append(Line{QPointF(e), std::nullopt, std::nullopt});
            continue;
        }
        Line& line = lines.last();
        if (!line.second)
            line.second = QPointF(e);
        line.end = QPointF(e);
    }
    return lines;
}

TEST(MCCustomLine, FiveLinesUpFromTheBottomEachWithItsSlopeAndRun)
{
    struct Case
    {
        QSizeF size;
        std::optional<qreal> endX; // none: only the starting points
    };
    // In these cases a line ends at the last multiple of five short of the width: 295 for 300, 300
    // for 301, 50 for 51. At a width of 50 not even the second point, x = 50, fits, so just the
    // starting points remain.
    const Case cases[] = {{{300, 100}, 295}, {{301, 100}, 300}, {{51, 100}, 50}, {{50, 100}, std::nullopt}};
    for (const Case& c : cases) {
        const QPainterPath path = MCCustomLine::linesPath(c.size);
        if (!c.endX) {
            for (int i = 0; i < path.elementCount(); ++i)
                EXPECT_TRUE(path.elementAt(i).isMoveTo());
            continue;
        }
        QList<Line> expected;
        // The lowest line starts one pixel above the bottom, 100 − 1 = 99, and the others follow
        // 20 apart. Each climbs one pixel between x = 10 and x = 50 and then stays level.
        for (qreal y : {99, 79, 59, 39, 19})
            expected.append(Line{{10, y}, QPointF(50, y - 1), QPointF(*c.endX, y - 1)});
        EXPECT_EQ(linesOf(path), expected) << c.size.width();
    }
    const QPen pen = MCCustomLine::linePen();
    EXPECT_EQ(pen.dashPattern(), QList<qreal>({10, 5}));
    EXPECT_EQ(pen.widthF(), 1);
    EXPECT_EQ(pen.color().rgb(), QColor(153, 153, 153).rgb());
    EXPECT_NEAR(pen.color().alphaF(), 0.8, 0.01);
}

TEST(MCCustomLine, DrawsDashesOnTheLinesAndNothingElsewhere)
{
    MCCustomLine grid;
    grid.resize(300, 100);
    QImage image(grid.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Without the window background flag the widget paints nothing but its own drawing, so the
    // white fill survives wherever there is no line.
    grid.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    auto inked = [&](int x, int y) { return image.pixelColor(x, y) != QColor(Qt::white); };
    // x = 100 is about 90 pixels along the line, six full periods of 10 + 5, so a dash begins
    // there. Either pixel row may take the ink of a line at y = 78.
    EXPECT_TRUE(inked(100, 78) || inked(100, 77)); // a dash of the second line
    EXPECT_FALSE(inked(100, 50)); // between lines
    EXPECT_FALSE(inked(5, 99)); // left of the start
}

// ---------------------------------------------------------------------------------------------
QList<QTextCharFormat> fragmentFormats(const QTextDocument* document)
{
    // A fragment is a run of text with one character format, so walking the fragments of each
    // block exposes any stretch that missed the style.
    QList<QTextCharFormat> formats;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            formats.append(it.fragment().charFormat());
    }
    return formats;
}

TEST(PQLabel, ShowsServerTextAsTextWithTheStoredStyle)
{
    PQLabel label;
    label.resize(300, 100);
    // Set before the text: a new page takes them all again.
    label.setFontSize(20);
    label.setTextColor(QStringLiteral("ff0000"));
    label.setTextAlignment(1);
    label.setTextIndent(2);
    // Markup and an ampersand must come out as typed. If the text were taken as HTML, the tags
    // would vanish from the plain text and the link would give a fragment an href.
    const QString text = QStringLiteral("<b>车况</b> & <a href=\"x\">好</a>");
    label.setText(text);

    EXPECT_EQ(label.document()->toPlainText(), text);
    EXPECT_TRUE(label.html().contains(QStringLiteral("id=\"content\"")));
    const QList<QTextCharFormat> formats = fragmentFormats(label.document());
    ASSERT_FALSE(formats.isEmpty());
    for (const QTextCharFormat& format : formats) {
        EXPECT_EQ(format.property(QTextFormat::FontPixelSize).toReal(), 20);
        EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
        EXPECT_EQ(format.fontLetterSpacing(), 20); // 1 em
        EXPECT_TRUE(format.anchorHref().isEmpty());
    }
    const QTextBlockFormat block = label.document()->begin().blockFormat();
    EXPECT_EQ(block.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The indent counts in ems: 2 × the font size of 20.
    EXPECT_EQ(block.textIndent(), 40);

    struct Case
    {
        int alignment;
        Qt::Alignment expected;
    };
    // AlignHorizontal_Mask includes AlignAbsolute, which is masked out here so that left and right
    // compare equal with or without that flag.
    for (const Case& c : {Case{0, Qt::AlignLeft}, Case{2, Qt::AlignRight}, Case{3, Qt::AlignJustify}}) {
        label.setTextAlignment(c.alignment);
        EXPECT_EQ(label.document()->begin().blockFormat().alignment() & (Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute),
                  c.expected);
    }
    // An alignment outside the known values 0 to 3 must clear the property, not keep the justified
    // setting of the loop's last case.
    label.setTextAlignment(7);
    EXPECT_FALSE(label.document()->begin().blockFormat().hasProperty(QTextFormat::BlockAlignment));
}

// ---------------------------------------------------------------------------------------------
TEST(PQPageController, MarksShareTheWidthAndTheCurrentOneIsRed)
{
    PQPageController pages;
    pages.resize(100, 6);
    EXPECT_TRUE(pages.marks().isEmpty());
    pages.setNumberOfPages(4);
    pages.setCurrentPage(2);

    const QList<platform::Button*> marks = pages.marks();
    ASSERT_EQ(marks.size(), 4);
    EXPECT_EQ(marks.first()->x(), 0);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 to get the edge.
    EXPECT_EQ(marks.last()->geometry().right() + 1, 100);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(platform::tag(marks[i]), i);
        EXPECT_EQ(marks[i]->height(), 6);
        // With a gap of 2, four marks share 100 as (100 + 2) / 4 − 2 = 23.5. Edges fall on whole
        // pixels, so width and gap may each be off by one.
        EXPECT_NEAR(marks[i]->width(), 23.5, 1);
        if (i > 0) {
            EXPECT_NEAR(marks[i]->x() - (marks[i - 1]->geometry().right() + 1), 2, 1);
        }
        EXPECT_EQ(marks[i]->backgroundColor(), i == 2 ? QColor(255, 0, 0) : QColor(128, 128, 128));
    }

    // The handler is called directly with the mark as its sender; the mark's tag, equal to its
    // index, is what ties it to page 3.
    pages.controllEvent_selectedPage(marks[3]);
    EXPECT_EQ(pages.currentPage(), 3);
    EXPECT_EQ(pages.marks()[3]->backgroundColor(), QColor(255, 0, 0));
    pages.setSpacing(10);
    EXPECT_EQ(pages.marks()[1]->x(), 28); // (110 / 4 − 10) + 10 = 27.5
}

// ---------------------------------------------------------------------------------------------
TEST(MCViewScroll, OnlyANoticeWiderThanTheScreenSlides)
{
    TestDriver::resetPlatform();
    struct Case
    {
        QString text;
        bool slides;
    };
    const Case cases[] = {
        {QStringLiteral("限时特价"), false},
        {QStringLiteral("限时特价：本周末到店看车即送保养一次，另有多款准新车降价出售，欢迎咨询"), true}};
    for (const Case& c : cases) {
        MCViewScroll notice;
        notice.resize(375, 30);
        notice.show();
        notice.createUI(c.text);
        EXPECT_EQ(notice.label()->text(), c.text);
        EXPECT_EQ(notice.label()->textColor(), QColor(Qt::red));
        EXPECT_EQ(notice.isAnimating(), c.slides);
        if (c.slides) {
            EXPECT_TRUE(TestDriver::waitUntil([&] { return notice.label()->x() < 0; }, 2000));
            EXPECT_GT(notice.label()->width(), 375 - 100);
        } else {
            // Gives a slide that was started by mistake time to move the label before its position
            // is read.
            QTest::qWait(60);
            EXPECT_EQ(notice.label()->x(), 0);
        }
    }
}

// ---------------------------------------------------------------------------------------------
class PQScrollViewTest : public ::testing::Test, public platform::RefreshViewDelegate
{
protected:
    void SetUp() override
    {
        TestDriver::resetPlatform();
        ASSERT_TRUE(settingsDir.isValid());
        // Points the settings at a temporary file, so that the tests neither read nor change the
        // user's own.
        platform::UserDefaults::setStoragePathForTesting(settingsDir.filePath(QStringLiteral("defaults.ini")));
        host = std::make_unique<QWidget>();
        host->resize(375, 300);
        scroll = new PQScrollView(host.get());
        scroll->setGeometry(host->rect());
        // Three pages wide but exactly one high: sideways there is room to scroll, while up and
        // down the content can move just because bouncing is switched on in the next line.
        scroll->setContentSize(QSizeF(375 * 3, 300));
        scroll->setAlwaysBounceVertical(true);
        host->show();
    }

    // Records the controls in the order they start refreshing, which shows both which one reacted
    // and that no other did.
    void refreshViewBeginRefreshing(RefreshBaseView* control) override { began.append(control); }

    void drag(QPoint by)
    {
        // Starts near the side the drag moves away from, so that the whole path fits the 375 × 300
        // viewport: 20 + 330 = 350 to the right, 280 − 260 = 20 upwards. An axis without movement
        // starts near its middle.
        const QPoint from(by.x() > 0 ? 20 : by.x() < 0 ? 355 : 180, by.y() > 0 ? 20 : by.y() < 0 ? 280 : 150);
        gestures::drag(scroll->viewport(), from, from + by, 20);
    }

    QTemporaryDir settingsDir;
    std::unique_ptr<QWidget> host;
    PQScrollView* scroll = nullptr;
    QList<RefreshBaseView*> began;
};

TEST_F(PQScrollViewTest, EachEdgeHasItsOwnControl)
{
    scroll->hasRefreshViewWithHeader(true, true, true, true, this);
    const RefreshBaseView* lefter = scroll->refreshView_lefter();
    const RefreshBaseView* righter = scroll->refreshView_righter();
    EXPECT_EQ(lefter->orientation(), Qt::Horizontal);
    EXPECT_EQ(lefter->statusLabel()->text(), "下拉可以刷新");
    EXPECT_EQ(righter->statusLabel()->text(), "上拉可以加载更多数据");
    EXPECT_EQ(lefter->width(), 64);
    EXPECT_EQ(lefter->height(), 300);

    struct Case
    {
        QPoint drag;
        RefreshBaseView* expected;
    };
    const Case cases[] = {{{330, 0}, scroll->refreshView_lefter()},
                          {{0, 260}, scroll->refreshView_header()},
                          {{0, -260}, scroll->refreshView_footer()}};
    for (const Case& c : cases) {
        began.clear();
        drag(c.drag);
        EXPECT_EQ(began, QList<RefreshBaseView*>({c.expected})) << c.drag.x() << "," << c.drag.y();
        // Ends the refresh so that the next drag meets a control at rest.
        c.expected->endRefreshing();
    }

    // The right edge: at the content's end, past the last page.
    began.clear();
    // From the first page a drag to the left would merely turn the page; the right control can be
    // pulled into view just at the end of the content.
    scroll->setContentOffset(scroll->maximumContentOffset());
    drag({-330, 0});
    EXPECT_EQ(began, QList<RefreshBaseView*>({scroll->refreshView_righter()}));
    scroll->refreshView_righter()->setHasMorePages(false);
    EXPECT_EQ(scroll->refreshView_righter()->statusLabel()->text(), "没有更多内容了");
}

TEST_F(PQScrollViewTest, FreeingDetachesAllFourAndTheSidePairCanGoAlone)
{
    scroll->hasRefreshViewWithHeader(true, true, true, true, this);
    // Turns off the left control and keeps the right one; the header must stay attached, as this
    // call concerns the side pair.
    scroll->hasRefreshViewWithLefter(false, true, this);
    EXPECT_EQ(scroll->refreshView_lefter()->scrollView(), nullptr);
    EXPECT_EQ(scroll->refreshView_header()->scrollView(), scroll);

    scroll->freeRefreshView();
    for (RefreshBaseView* control : {static_cast<RefreshBaseView*>(scroll->refreshView_header()),
                                     static_cast<RefreshBaseView*>(scroll->refreshView_footer()),
                                     static_cast<RefreshBaseView*>(scroll->refreshView_lefter()),
                                     static_cast<RefreshBaseView*>(scroll->refreshView_righter())})
        EXPECT_EQ(control->scrollView(), nullptr);
    // The freed controls still exist and can be asked for, so the drags prove that they no longer
    // react.
    drag({330, 0});
    drag({0, 260});
    EXPECT_TRUE(began.isEmpty());
}

} // namespace
