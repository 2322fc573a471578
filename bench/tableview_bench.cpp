// A 1,000-row list of 80-point rows (two labels and an image each): the table view, which makes
// only the rows in view, against the same content as 1,000 widgets in a layout in a scroll area.
#include "BenchSupport.h"
#include "platform/Font.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Both screens build their rows from this count and height, 80,000 points of content in all, so
// their timings differ by how rows are made and not by how much there is to show.
constexpr int rowCount = 1000;
constexpr int rowHeight = 80;
constexpr QSize screenSize(375, 667);

// Built on the first call, not at program start, because a QPixmap needs the application object
// that main creates first. Rows share its pixels, as QPixmap copies are implicitly shared, so
// drawing the image is not part of what is measured.
const QPixmap& photo()
{
    static const QPixmap pixmap = [] {
        QPixmap p(95, 70);
        p.fill(QColor(200, 210, 220));
        return p;
    }();
    return pixmap;
}

// The row's subviews, placed as a list row lays them out.
void fillRow(QWidget* content, int row, QLabel** title, QLabel** detail)
{
    // Subviews are children of content, which owns them, and have fixed frames with no layout of
    // their own. The layout screen thus pays for one layout over the rows and none inside them.
    auto* image = new QLabel(content);
    image->setPixmap(photo());
    image->setGeometry(17, 5, 95, 70);
    *title = new QLabel(content);
    (*title)->setTextFormat(Qt::PlainText);
    (*title)->setFont(platform::Font::system(18));
    (*title)->setGeometry(122, 5, 240, 30);
    *detail = new QLabel(content);
    (*detail)->setTextFormat(Qt::PlainText);
    (*detail)->setFont(platform::Font::system(14));
    (*detail)->setGeometry(122, 40, 240, 30);
    (*title)->setText(QStringLiteral("大众 朗逸 2015款 1.6L 自动 %1").arg(row));
    (*detail)->setText(QStringLiteral("上牌时间：2016-05 · 3.2万公里"));
}

class CarCell : public platform::TableViewCell
{
public:
    CarCell()
        : TableViewCell(Style::Default, QStringLiteral("car"))
    {
        // Row 0 is only a first text; setRow replaces it before the cell reaches the table.
        fillRow(contentView(), 0, &m_title, &m_detail);
    }
    // Must give the same text as fillRow, or the two screens would paint different titles. Only
    // the title depends on the row, so a reused cell needs nothing else changed.
    void setRow(int row) { m_title->setText(QStringLiteral("大众 朗逸 2015款 1.6L 自动 %1").arg(row)); }

private:
    QLabel* m_title = nullptr;
    QLabel* m_detail = nullptr;
};

class CarList : public platform::TableViewDataSource, public platform::TableViewDelegate
{
public:
    int numberOfRowsInSection(platform::TableView*, int) override { return rowCount; }
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override
    {
        // The cast holds because CarCell is the only cell this list hands out, and its constructor
        // sets this same identifier. A second cell class under "car" would break it.
        auto* cell = static_cast<CarCell*>(table->dequeueReusableCellWithIdentifier(QStringLiteral("car")));
        if (!cell)
            cell = new CarCell;
        // Runs for new and reused cells alike, since a reused one still carries the title of the
        // row it showed before.
        cell->setRow(indexPath.row);
        return cell;
    }
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return rowHeight; }
};

struct TableScreen
{
    // Declared before the table so that it is destroyed after it: the table holds plain pointers
    // to this object as data source and delegate.
    CarList list;
    std::unique_ptr<platform::TableView> table;

    TableScreen()
        : table(std::make_unique<platform::TableView>())
    {
        table->resize(screenSize);
        table->setDataSource(&list);
        table->setDelegate(&list);
        table->show();
        // Handles the events that showing the widget has queued, so that they are done with before
        // the caller grabs or scrolls.
        QApplication::processEvents();
    }
};

struct LayoutScreen
{
    std::unique_ptr<QScrollArea> area;

    LayoutScreen()
        : area(std::make_unique<QScrollArea>())
    {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (int row = 0; row < rowCount; ++row) {
            auto* rowWidget = new QWidget;
            rowWidget->setFixedHeight(rowHeight);
            QLabel* title = nullptr;
            QLabel* detail = nullptr;
            // The labels come back already filled in for this row, so the two pointers are not
            // needed further.
            fillRow(rowWidget, row, &title, &detail);
            layout->addWidget(rowWidget);
        }
        // Takes ownership of content, and with it the row widgets. It comes after the layout is
        // filled, because QScrollArea expects the widget's layout to be in place by then.
        area->setWidget(content);
        area->setWidgetResizable(true);
        area->resize(screenSize);
        area->show();
        QApplication::processEvents();
    }
};

// Build, show and paint the first frame.
void BM_TableView_BuildAndShow(benchmark::State& state)
{
    for (auto _ : state) {
        TableScreen screen;
        // grab() renders the widget to a pixmap, which brings the painting into the measured time.
        // The screen is destroyed at the end of the loop body, so teardown counts too.
        benchmark::DoNotOptimize(screen.table->grab());
    }
}
BENCHMARK(BM_TableView_BuildAndShow)->Unit(benchmark::kMillisecond);

void BM_LayoutScrollArea_BuildAndShow(benchmark::State& state)
{
    for (auto _ : state) {
        LayoutScreen screen;
        benchmark::DoNotOptimize(screen.area->grab());
    }
}
BENCHMARK(BM_LayoutScrollArea_BuildAndShow)->Unit(benchmark::kMillisecond);

// One screen further down the list and a paint of what shows, per iteration; wraps at the end.
void BM_TableView_ScrollScreenAndPaint(benchmark::State& state)
{
    // Built before the loop, so its cost stays out of the timing.
    TableScreen screen;
    const qreal end = screen.table->maximumContentOffset().y();
    qreal y = 0;
    for (auto _ : state) {
        // The first iteration already moves to 667, not 0. With an end of 79,333, offsets climb to
        // 78,706 after 118 steps; the next would be 79,373, so it goes back to 0.
        y = y + screenSize.height() > end ? 0 : y + screenSize.height();
        screen.table->setContentOffset(QPointF(0, y));
        benchmark::DoNotOptimize(screen.table->grab());
    }
}
BENCHMARK(BM_TableView_ScrollScreenAndPaint)->Unit(benchmark::kMicrosecond);

void BM_LayoutScrollArea_ScrollScreenAndPaint(benchmark::State& state)
{
    LayoutScreen screen;
    QScrollBar* bar = screen.area->verticalScrollBar();
    int y = 0;
    for (auto _ : state) {
        // The same stepping as in the table benchmark, in the scroll bar's whole numbers, so that
        // both visit comparable places in the list.
        y = y + screenSize.height() > bar->maximum() ? 0 : y + screenSize.height();
        bar->setValue(y);
        benchmark::DoNotOptimize(screen.area->grab());
    }
}
BENCHMARK(BM_LayoutScrollArea_ScrollScreenAndPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    // Must exist before any benchmark runs, as the screens create widgets, fonts and pixmaps.
    bench::BenchApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
