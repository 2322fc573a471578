/*
 * Takes one sale through the real screens, from the start page over form, pickers, photos and
 * submission to the records and back. Each step needs the one before it: the form found on top is
 * kept and recognised again when the pickers close, and the vehicle text and mileage entered there
 * are looked for in the newest record. The helpers carry the repeated gestures, and they let the
 * event loop run so that the next step sees the screen the last tap led to. The screen class is
 * the test's parameter, so the same road is taken once for each phone size.
 */
#include "SellScreens.h"
#include "common/WNTips.h"
#include "pickers/MCSelectCarViewController.h"
#include "pickers/MCSelectProvinceViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/PickerSheet.h"
#include "platform/TextField.h"
#include "sell/MCCarMessageViewController.h"
#include "sell/MCCarUploadPhotoViewController.h"
#include "sell/MCSaleCarIndexViewController.h"
#include "sell/MCSaleCarInfoView.h"
#include "sell/MCSaleCarListTableViewCell.h"
#include "sell/MCSaleCarListViewController.h"
#include "sell/MCSalePhotoView.h"

#include <gtest/gtest.h>

using Row = MCSaleCarInfoView::Row;

namespace {

// From the sell start to the records on the small and the large phone, against the local servers,
// choosing the car and the city through the real pickers.
class SellRoadTest : public SellScreens, public ::testing::WithParamInterface<const char*>
{
protected:
    // Cut to a whole number and put at the end of the picture's name, so runs on screens of
    // different width don't overwrite each other's screenshots.
    QString width() const { return QString::number(int(platform::Screen::main().width())); }

    void shot(const QString& name) const { driver.screenshot(name + QLatin1Char('-') + width()); }

    // Waits for the list of the screen on top and taps its first row.
    void tapFirstRow()
    {
        platform::TableView* table = nullptr;
        // ASSERT_TRUE returns from the function it stands in, which is why the helpers using it
        // return void.
        ASSERT_TRUE(TestDriver::waitUntil([&] {
            auto* top = homeTop();
            if (!top || !top->isViewLoaded())
                return false;
            const auto tables = top->view()->findChildren<platform::TableView*>();
            // A table counts once it is visible and has a cell, so a list still waiting for its
            // data keeps the poll going. If several qualify, the last one found is taken.
            for (platform::TableView* each : tables)
                if (each->isVisible() && !each->visibleCells().isEmpty())
                    table = each;
            return table != nullptr;
        }));
        // first() needs a list that isn't empty; the wait above ends well only when some cell is
        // visible.
        const platform::IndexPath first = table->indexPathsForVisibleRows().first();
        ASSERT_TRUE(driver.tap(table->cellForRowAtIndexPath(first)));
        // Lets the tap take effect before the caller goes on. Calls made in a row depend on it,
        // since the next one looks at whatever screen is on top.
        TestDriver::processEvents();
    }

    bool tapRow(MCSaleCarInfoView* body, int row)
    {
        QWidget* rowView = body->rowView(row);
        // The 80 added at the bottom bring the row clear of the lower edge: a row at y 600 with
        // height 44 asks for 600 to 724 to be visible.
        if (auto* scroll = driver.find<platform::ScrollView>())
            scroll->scrollRectToVisible(QRectF(rowView->geometry()).adjusted(0, 0, 0, 80), false);
        // The row has to be at its new place before it is tapped.
        TestDriver::processEvents();
        return driver.tap(rowView);
    }

    // Accepts the value the sheet stands on. A caller that wants a certain value selects it first,
    // as the colour step does.
    void confirmSheet()
    {
        ASSERT_TRUE(TestDriver::waitUntil([this] { return driver.findText(QStringLiteral("确定")) != nullptr; }));
        ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
        TestDriver::processEvents();
    }
};

TEST_P(SellRoadTest, FromTheStartToTheRecords)
{
    // Two orders already on the server, with time offsets of 5 and 3 days (432000 and 259200
    // seconds). With the one submitted below they make the 3 records expected at the end.
    sell->addOrder(phone(),
                   {{"state", "7"},
                    {"price", "12.8"},
                    {"addTime", shanghaiTime(5 * 86400)},
                    {"vehicle", "丰田 卡罗拉 2014款 1.6L CVT GL"},
                    {"imagePath", "sample/car-3.png"}});
    sell->addOrder(phone(), {{"state", "8"}, {"addTime", shanghaiTime(3 * 86400)}, {"imagePath", "sample/car-4.png"}});

    auto* start = open(new MCSaleCarIndexViewController, QString::fromLatin1(GetParam()));
    ASSERT_TRUE(TestDriver::waitUntil([start] { return start->saleCarIndexView() != nullptr; }));
    // waitUntilSettled could find everything quiet before the first picture is asked for, so a
    // request to the upload server is awaited first. The result isn't checked; this only serves
    // the screenshot.
    TestDriver::waitUntil([this] { return !server().receivedRequests(devserver::Endpoint::Upload).isEmpty(); });
    ASSERT_TRUE(waitUntilSettled());
    shot(QStringLiteral("sell-start"));

    ASSERT_TRUE(driver.tapText(QStringLiteral("立即卖车")));
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCCarMessageViewController*>(top) != nullptr; }));
    auto* form = qobject_cast<MCCarMessageViewController*>(homeTop());
    MCSaleCarInfoView* body = form->saleCarInfoView();

    // Brand, series and model from the vehicle-data server.
    ASSERT_TRUE(tapRow(body, Row::CarType));
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCSelectCarViewController*>(top) != nullptr; }));
    tapFirstRow();
    tapFirstRow();
    tapFirstRow();
    // Compares with the kept pointer, not just the type: the pickers must return to the very form
    // that opened them.
    ASSERT_TRUE(waitForTop([form](auto* top) { return top == form; }));
    const QString car = body->saleCarInfoModel().vehicleString();
    // Two spaces at least mean three parts at least. A name like "丰田 卡罗拉 2014款 1.6L CVT GL" has
    // five.
    EXPECT_EQ(car.count(QLatin1Char(' ')) >= 2, true) << car.toStdString();
    EXPECT_EQ(body->titleLabel(Row::CarType)->text(), car);
    EXPECT_FALSE(body->saleCarInfoModel().vehicleID().isEmpty());

    // Province and city.
    ASSERT_TRUE(tapRow(body, Row::City));
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCSelectProvinceViewController*>(top) != nullptr; }));
    tapFirstRow();
    tapFirstRow();
    ASSERT_TRUE(waitForTop([form](auto* top) { return top == form; }));
    EXPECT_FALSE(body->saleCarInfoModel().cityString().isEmpty());

    // These rows take whatever value their sheet opens with; nothing later checks it.
    for (int row : {int(Row::FirstRegistration), int(Row::CompulsoryInsurance), int(Row::CommercialInsurance),
                    int(Row::Inspection)}) {
        ASSERT_TRUE(tapRow(body, row));
        confirmSheet();
    }
    ASSERT_TRUE(tapRow(body, Row::Emission));
    confirmSheet();
    ASSERT_TRUE(tapRow(body, Row::Colour));
    // The next line uses the result of find() without a null check, so the sheet must be there
    // first.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return driver.find<platform::PickerSheet>() != nullptr; }));
    driver.find<platform::PickerSheet>()->selectText(QStringLiteral("白色"));
    confirmSheet();
    // The tap scrolls the row into view, and the text then goes straight to its field. The same
    // "5.6" is expected as the newest record's kilometer.
    tapRow(body, Row::Mileage);
    driver.type(body->textField(Row::Mileage), QStringLiteral("5.6"));
    tapRow(body, Row::Transfer);
    driver.type(body->textField(Row::Transfer), QStringLiteral("1"));
    driver.find<platform::ScrollView>()->setContentOffset(QPointF(0, 0), false);
    TestDriver::processEvents();
    // The tapped rows' flash is over.
    TestDriver::waitUntil([] { return false; }, 150);
    shot(QStringLiteral("sell-form"));

    // The same text as on the start page, now tapped with the form on top.
    ASSERT_TRUE(driver.tapText(QStringLiteral("立即卖车")));
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCCarUploadPhotoViewController*>(top) != nullptr; }));
    auto* photos = qobject_cast<MCCarUploadPhotoViewController*>(homeTop());
    // A colour of its own for each filled slot shows in the screenshot which photo went where.
    // Slots 2 and 3 stay empty, and the submission has to go through without them.
    const QList<std::pair<int, QColor>> filled = {
        {0, QColor(220, 40, 50)}, {1, QColor(60, 60, 70)}, {4, QColor(3, 180, 242)}};
    for (const auto& [slot, colour] : filled) {
        QWidget* view = photos->salePhotoView()->slotView(slot);
        // mapTo gives the slot's place within the whole photo view, which geometry() would not if
        // the slot sits in a nested widget.
        driver.find<platform::ScrollView>()->scrollRectToVisible(
            QRectF(view->mapTo(photos->salePhotoView(), QPoint()), view->size()).adjusted(0, 0, 0, 80), false);
        TestDriver::processEvents();
        takePhoto(view, colour);
    }
    driver.find<platform::ScrollView>()->setContentOffset(QPointF(0, 0), false);
    TestDriver::processEvents();
    shot(QStringLiteral("sell-photos"));

    ASSERT_TRUE(driver.tapText(QStringLiteral("提交")));
    ASSERT_TRUE(
        waitForTop([](auto* top) { return qobject_cast<MCSaleCarListViewController*>(top) != nullptr; }, 10000));
    auto* records = qobject_cast<MCSaleCarListViewController*>(homeTop());
    // The screen can be on top before its data has come, so the records are awaited before first()
    // is called.
    ASSERT_TRUE(TestDriver::waitUntil([records] { return records->dataArray().size() == 3; }));
    const QVariantMap newest = records->dataArray().first().toMap();
    EXPECT_EQ(newest.value("vehicle").toString(), car);
    EXPECT_EQ(newest.value("kilometer").toString(), QStringLiteral("5.6"));
    auto* cell = qobject_cast<MCSaleCarListTableViewCell*>(
        records->tableView()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0)));
    // A row that isn't on screen may have no cell, and the label is read through this pointer.
    ASSERT_NE(cell, nullptr);
    // Made moments ago: the whole day left while still within the second it was made, then seconds under it.
    const QString countdown = cell->stateLabel()->text();
    // With 5 seconds gone, 86395 are left, which reads 23:59:55 and fits the prefix. It fits until
    // a minute has passed.
    EXPECT_TRUE(countdown == QStringLiteral("剩余时间：1天:00小时")
                || countdown.startsWith(QStringLiteral("剩余时间：23:59:")))
        << countdown.toStdString();
    ASSERT_TRUE(waitUntilSettled());
    shot(QStringLiteral("sell-records"));

    // Back from the records goes to the sell start.
    ASSERT_TRUE(driver.tap(backButton()));
    TestDriver::processEvents();
    // One tap passes over the photo and form screens and lands on the same start object as before.
    EXPECT_EQ(homeTop(), start);
}

// Test names may hold only letters, digits and underscores, so the dot has to go; "4" simply
// becomes "Screen4".
INSTANTIATE_TEST_SUITE_P(
    Phones, SellRoadTest, ::testing::Values("4", "5.5"), [](const ::testing::TestParamInfo<const char*>& info) {
        // "5.5" → "Screen5_5"
        return "Screen" + QString::fromLatin1(info.param).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
    });

} // namespace
