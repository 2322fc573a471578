/*
 * Drives the car screen from loading to saving against the local server. A test stores car data
 * with a direct 30725 call where it needs some, opens the screen, which reads it with 30722, edits
 * fields or picks a model, and goes back. Leaving is what saves: changed values go out as one
 * 30725 form, and the screen leaves the stack once that has worked. The tests therefore wait for
 * the top controller to change before they look at the last form or read the car again.
 */
#include "ProfileFixture.h"
#include "common/FailureText.h"
#include "common/WNTips.h"
#include "devserver/VehicleCatalogue.h"
#include "pickers/MCSelectCarViewController.h"
#include "platform/DatePickerSheet.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "profile/MCMyCarView.h"
#include "profile/MCMyCarViewController.h"
#include "profile/MCSaveOnLeave.h"

namespace {

using devserver::Endpoint;
using devserver::Reply;

class MyCarTest : public ProfileFixture
{
protected:
    // Needs a launched app and a server that answers the read, because the form view exists only
    // after the load. ASSERT cannot be used in a function that returns a value, so a load that
    // times out is recorded as a failure and the screen is returned anyway.
    MCMyCarViewController* openCar()
    {
        auto* screen = openScreen(new MCMyCarViewController);
        EXPECT_TRUE(waitUntil([&] { return screen->myCarView() != nullptr && !screen->isNetting(); }));
        TestDriver::processEvents();
        return screen;
    }
};

// Each limit is judged on the text an edit would leave, typed or pasted; the field keeps only what it
// shows, and that is what the save sends.
TEST_F(MyCarTest, TypedFieldsHoldToTheirLimitsTypedOrPasted)
{
    launch();
    auto* screen = openCar();
    auto* nav = screen->navigationController();
    MCMyCarView* form = screen->myCarView();
    struct Case
    {
        int row;
        QString full; // typed in lower case up to the limit
        const char* message;
        const char* sentAs;
    };
    // Each text fills its field exactly: 7 characters for the plate, 17 for the identification
    // number and 20 for the engine number. One more character must bring up the message.
    const QList<Case> cases = {
        {MCMyCarView::Plate, QStringLiteral("浙a1234b"), "车牌号位数错误", "licensePlate"},
        {MCMyCarView::Vin, QStringLiteral("lsvau2180n2183294"), "车辆识别码不能大于17位", "VIN"},
        {MCMyCarView::Engine, QStringLiteral("ab12345678901234567c"), "发机机号码不能大于20位", "engCode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        platform::TextField* field = form->field(c.row);
        fill(field, c.full);
        // Letters are raised to upper case as they are typed; the province character and the
        // digits stay as they are.
        EXPECT_EQ(field->text(), c.full.toUpper());
        EXPECT_EQ(tip(), QString());

        // The extra character is refused with the tip, and the text before it stays whole rather
        // than being cut or replaced.
        driver.type(field, QStringLiteral("x"));
        EXPECT_EQ(tip(), QString::fromUtf8(c.message));
        dismissTip();
        EXPECT_EQ(field->text(), c.full.toUpper());
        // The field still has the keyboard after the tip.
        driver.key(Qt::Key_Backspace);
        // One place is now free. For the plate, "浙A1234" has 6 characters: pasting "yz" would make
        // 8 and is refused, with not even the "y" kept.
        EXPECT_EQ(field->text(), c.full.toUpper().chopped(1));

        // Pasted text that would run over is refused whole, like typed text.
        driver.paste(field, QStringLiteral("yz"));
        EXPECT_EQ(tip(), QString::fromUtf8(c.message));
        dismissTip();
        EXPECT_EQ(field->text(), c.full.toUpper().chopped(1));
        // A single character fits, 6 + 1 = 7, and is raised to upper case like typed text, so the
        // plate ends as "浙A1234Q" with no tip.
        driver.paste(field, QStringLiteral("q"));
        EXPECT_EQ(field->text(), c.full.toUpper().chopped(1) + QLatin1Char('Q'));
        EXPECT_EQ(tip(), QString());
    }

    // All three edits are saved by this one step back, so the loop below reads them from the same
    // form.
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != screen; }));
    for (const Case& c : cases)
        EXPECT_EQ(lastForm("30725").value(c.sentAs), c.full.toUpper().chopped(1) + QLatin1Char('Q')) << c.sentAs;
}

TEST_F(MyCarTest, ACarModelFromTheChainIsSavedByItsIdentifier)
{
    launch();
    // Stored before the screen opens, so that the load brings a plate but no model.
    call(QStringLiteral("30725"), {{"licensePlate", "浙A12345"}});
    auto* screen = openCar();
    auto* nav = screen->navigationController();
    EXPECT_EQ(screen->myCarView()->carLabel()->text(), QStringLiteral("请选择"));
    EXPECT_EQ(screen->myCarView()->field(MCMyCarView::Plate)->text(), QStringLiteral("浙A12345"));

    // Into the chain and back without a choice: nothing changes, nothing is sent.
    WNTips::saveUserDefaults(QVariantMap{{"BRAND", "stale"}}, QStringLiteral("CARTYPE"));
    ASSERT_TRUE(driver.tapText(QStringLiteral("车型")));
    ASSERT_TRUE(waitUntil([&] { return top<MCSelectCarViewController>() != nullptr; }));
    // Entering the chain has to clear the old choice. Otherwise the return without a choice would
    // find "stale" and take it for a new one.
    EXPECT_TRUE(WNTips::nullOfUserDefaults(QStringLiteral("CARTYPE")));
    nav->popViewControllerAnimated(false);
    TestDriver::processEvents();
    EXPECT_EQ(screen->myCarView()->carLabel()->text(), QStringLiteral("请选择"));

    // A choice, as the chain's last picker saves it before it returns.
    ASSERT_TRUE(driver.tapText(QStringLiteral("车型")));
    ASSERT_TRUE(waitUntil([&] { return top<MCSelectCarViewController>() != nullptr; }));
    const auto& brand = devserver::VehicleCatalogue::shared().brands().first();
    const auto& model = brand.series.first().models.first();
    // Saved before the pop, because the car screen picks the choice up when it comes back on top.
    WNTips::saveUserDefaults(QVariantMap{{"BRAND", brand.name},
                                         {"SERIES", brand.series.first().name},
                                         {"MODEL", model.vehicle()},
                                         {"MODELID", model.number},
                                         {"PRICE", "10.00"}},
                             QStringLiteral("CARTYPE"));
    nav->popViewControllerAnimated(false);
    TestDriver::processEvents();
    // The label joins brand, series and model with single spaces, while the save below sends the
    // model's number instead of this text.
    EXPECT_EQ(screen->myCarView()->carLabel()->text(),
              QStringLiteral("%1 %2 %3").arg(brand.name, brand.series.first().name, model.vehicle()));
    driver.screenshot(QStringLiteral("profile-mycar-375"));

    tapBack();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != screen; }));
    EXPECT_EQ(lastForm("30725").value("vehicleGUID"), model.number);
    EXPECT_EQ(lastForm("30725").value("licensePlate"), QStringLiteral("浙A12345"));

    // Changing only the plate sends the model back as it was shown.
    screen = openCar();
    // After a fresh load the screen has only the model's name, not its number. The name is what
    // goes back as vehicleGUID, so the server must accept both forms.
    const QString shown = screen->myCarView()->carLabel()->text();
    fill(screen->myCarView()->field(MCMyCarView::Plate), QStringLiteral("浙B54321"));
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != screen; }));
    EXPECT_EQ(lastForm("30725").value("vehicleGUID"), shown);
    // Read back from the server, which shows that the plate was stored and not just sent.
    EXPECT_EQ(call(QStringLiteral("30722")).value("licensePlate"), QStringLiteral("浙B54321"));
}

TEST_F(MyCarTest, PurchaseDateSheetAndLeavingWithoutChanges)
{
    launch();
    call(QStringLiteral("30725"), {{"buyTime", "2019-06-01"}});
    auto* screen = openCar();
    auto* nav = screen->navigationController();
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != screen; }));
    // The one request is the call that stored the date at the start; leaving an unchanged form
    // added none.
    EXPECT_EQ(requests("30725"), 1);

    screen = openCar();
    platform::TextField* date = screen->myCarView()->field(MCMyCarView::BuyTime);
    ASSERT_TRUE(driver.tap(date));
    platform::DatePickerSheet* sheet = nullptr;
    // The sheet is looked up again on each try, and the assignment inside the condition keeps the
    // pointer for the steps below.
    ASSERT_TRUE(waitUntil([&] { return (sheet = driver.find<platform::DatePickerSheet>()) != nullptr; }));
    // The date is chosen in the sheet, so the field must not hold the focus and with it the
    // keyboard.
    EXPECT_FALSE(date->hasFocus());
    // Today, not the stored date.
    EXPECT_EQ(sheet->date().date(), QDate::currentDate());
    // A leap day, which exists in 2020; the field must show it as year, month and day with leading
    // zeros.
    sheet->setDate(QDate(2020, 2, 29));
    ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
    TestDriver::processEvents();
    EXPECT_EQ(date->text(), QStringLiteral("2020-02-29"));
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != screen; }));
    EXPECT_EQ(lastForm("30725").value("buyTime"), QStringLiteral("2020-02-29"));
}

TEST_F(MyCarTest, AFailedLoadOffersRetryAndAFailedSaveKeepsTheEdits)
{
    launch();
    server().setReply(Endpoint::Main, QStringLiteral("30722"), Reply::drop());
    // openCar() would not do here: it waits for the form, which a dropped read does not bring.
    auto* screen = openScreen(new MCMyCarViewController);
    auto* nav = screen->navigationController();
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("联网失败，点击重试")) != nullptr; }));
    EXPECT_EQ(screen->myCarView(), nullptr);
    // The normal answers must be back before the retry, or it would be dropped as well.
    server().clearReplies();
    // The failure overlay takes the taps under it while it shows.
    ASSERT_TRUE(waitUntil([&] { return driver.find<platform::ProgressHUD>() == nullptr; }));
    ASSERT_TRUE(driver.tapText(QStringLiteral("联网失败，点击重试")));
    ASSERT_TRUE(waitUntil([&] { return screen->myCarView() != nullptr && !screen->isNetting(); }));
    EXPECT_EQ(driver.findText(QStringLiteral("联网失败，点击重试")), nullptr);

    fill(screen->myCarView()->field(MCMyCarView::Vin), QStringLiteral("LSVAU2180N2183294"));
    // The server now refuses the save. The screen must stay and ask, since leaving would lose the
    // typed number.
    server().setReply(Endpoint::Main, QStringLiteral("30725"), Reply::result(QStringLiteral("100001")));
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return driver.findText(MCSaveOnLeave::kKeepEditing) != nullptr; }));
    ASSERT_TRUE(driver.tapText(MCSaveOnLeave::kKeepEditing));
    TestDriver::processEvents();
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_EQ(screen->myCarView()->field(MCMyCarView::Vin)->text(), QStringLiteral("LSVAU2180N2183294"));
    // With the refusal lifted, the same edit is sent by the next step back, without being typed
    // again.
    server().clearReplies();
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != screen; }));
    // The number can have reached the server only by the second save, as the first was refused.
    EXPECT_EQ(call(QStringLiteral("30722")).value("VIN"), QStringLiteral("LSVAU2180N2183294"));
}

TEST_F(MyCarTest, Screenshots)
{
    for (const char* screen : {"4", "5.5"}) {
        TearDown();
        SetUp();
        launch(screen);
        // The call uses the session that launch() set up and must come before openCar(), which
        // shows what is stored at that moment.
        call(QStringLiteral("30725"),
             {{"licensePlate", "浙A12345"}, {"VIN", "LSVAU2180N2183294"}, {"buyTime", "2019-06-01"}});
        openCar();
        driver.screenshot(QStringLiteral("profile-mycar-%1").arg(int(platform::Screen::main().width())));
    }
}

} // namespace
