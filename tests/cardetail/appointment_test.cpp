#include "cardetail/CarDetailFixture.h"
#include "cardetail/MCYuyueSeeCarCon.h"
#include "common/ScreenRegistry.h"
#include "platform/DatePickerSheet.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/View.h"

#include <gtest/gtest.h>

namespace {

using devserver::Endpoint;
using devserver::Reply;

// Stands in for the appointment records, which another feature registers under that name.
class RecordsStandIn : public MCNavBaseViewController
{};

class AppointmentTest : public CarDetailFixture
{
protected:
    MCYuyueSeeCarCon* openForm(const QString& car)
    {
        openWindow();
        auto* form = new MCYuyueSeeCarCon;
        form->setCarGUID(car);
        nav->pushViewController(form, false);
        TestDriver::processEvents();
        return form;
    }

    // Picks a day in the date sheet as a user would turn to it and confirm.
    void pickDay(MCYuyueSeeCarCon* form, const QDate& day)
    {
        ASSERT_TRUE(driver.tap(form->dayLabel()));
        TestDriver::processEvents();
        platform::DatePickerSheet* sheet = form->dateSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->setDate(day);
        sheet->confirm();
        TestDriver::processEvents();
    }

    static QString day(int fromToday)
    {
        return QDate::currentDate().addDays(fromToday).toString(QStringLiteral("yyyy-MM-dd"));
    }
};

// Nothing goes out until a day is picked and a name given; then the appointment carries them, the
// lock option and the session keys, and the form returns to the car.
TEST_F(AppointmentTest, TheAppointmentNeedsADayAndANameAndCarriesTheLockOption)
{
    const QString car = xianCars().at(1).value("guid").toString();
    MCYuyueSeeCarCon* form = openForm(car);
    EXPECT_NE(driver.findText(QStringLiteral("预约看车")), nullptr);
    EXPECT_EQ(form->dayLabel()->text(), QStringLiteral("请选择"));
    EXPECT_EQ(form->what(), 0);
    EXPECT_TRUE(form->notice()->isHidden());

    ASSERT_TRUE(driver.tap(form->submitButton()));
    TestDriver::processEvents();
    EXPECT_EQ(tip(), QStringLiteral("请选择看车时间"));
    dismissTip();

    // The sheet starts at today and offers nothing earlier.
    ASSERT_TRUE(driver.tap(form->dayLabel()));
    TestDriver::processEvents();
    ASSERT_NE(form->dateSheet(), nullptr);
    EXPECT_EQ(form->dateSheet()->date().date(), QDate::currentDate());
    form->dateSheet()->setDate(QDate::currentDate().addDays(-3));
    EXPECT_EQ(form->dateSheet()->date().date(), QDate::currentDate());
    form->dateSheet()->cancel();
    TestDriver::processEvents();
    EXPECT_EQ(form->dayLabel()->text(), QStringLiteral("请选择")) << "a cancelled sheet changes nothing";

    pickDay(form, QDate::currentDate().addDays(2));
    EXPECT_EQ(form->dayLabel()->text(), day(2));
    EXPECT_EQ(form->dayLabel()->textColor(), QColor(Qt::black));

    driver.type(form->nameField(), QStringLiteral("   "));
    ASSERT_TRUE(driver.tap(form->submitButton()));
    TestDriver::processEvents();
    EXPECT_EQ(tip(), QStringLiteral("请输入联系人"));
    dismissTip();
    settle();
    EXPECT_TRUE(requestsFor("30322").isEmpty());

    // The lock option: on shows the notice and moves the button under it; twice is off again.
    const int buttonBelowOption = form->submitButton()->y();
    ASSERT_TRUE(driver.tap(form->lockOption()));
    EXPECT_EQ(form->what(), 1);
    EXPECT_FALSE(form->notice()->isHidden());
    EXPECT_EQ(form->submitButton()->y(), form->notice()->geometry().bottom() + 1 + 20);
    ASSERT_TRUE(driver.tap(form->lockOption()));
    EXPECT_EQ(form->what(), 0);
    EXPECT_TRUE(form->notice()->isHidden());
    EXPECT_EQ(form->submitButton()->y(), buttonBelowOption);
    ASSERT_TRUE(driver.tap(form->lockOption()));

    form->nameField()->clear();
    driver.type(form->nameField(), QStringLiteral("王先生"));
    ASSERT_TRUE(driver.tap(form->submitButton()));
    ASSERT_TRUE(waitUntil([&] { return requestsFor("30322").size() == 1; }));
    EXPECT_EQ(requestsFor("30322").first(),
              (QVariantMap{{"service", "30322"},
                           {"checkCode", checkCode},
                           {"clientGUID", userGUID},
                           {"carGuid", car},
                           {"seetime", day(2)},
                           {"name", "王先生"},
                           {"lock", "1"}}));
    ASSERT_TRUE(waitUntil([&] { return nav->viewControllers().size() == 1; })) << "back to the car";
    // The booking is the newest of the user's appointments, as the records list them.
    const QVariantList records = answerTo({{"service", "30323"},
                                           {"checkCode", checkCode},
                                           {"clientGUID", userGUID},
                                           {"state", "3"},
                                           {"id", "0"},
                                           {"count", "10"}})
                                     .value("datas")
                                     .toList();
    ASSERT_FALSE(records.isEmpty());
    const QVariantMap newest = records.first().toMap();
    EXPECT_EQ(newest.value("appointtime").toString(), day(2));
    EXPECT_EQ(newest.value("vehicle").toString(), devserver::SampleMarket::car(car)->value("title").toString());
    EXPECT_EQ(newest.value("lock").toString(), QStringLiteral("1"));
}

// A refused appointment keeps the form as it was, to be sent again.
TEST_F(AppointmentTest, ARefusedAppointmentKeepsTheForm)
{
    server().setReply(Endpoint::Main, "30322", Reply::result("100005"));
    MCYuyueSeeCarCon* form = openForm(xianCars().first().value("guid").toString());
    pickDay(form, QDate::currentDate());
    driver.type(form->nameField(), QStringLiteral("李"));
    ASSERT_TRUE(driver.tap(form->submitButton()));
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("数据异常")) != nullptr; }));
    EXPECT_EQ(nav->topViewController(), form);
    EXPECT_EQ(form->dayLabel()->text(), day(0));
    EXPECT_EQ(form->nameField()->text(), QStringLiteral("李"));
}

// "记录" opens the records screen registered under its name, and does nothing while none is.
TEST_F(AppointmentTest, RecordsOpenTheScreenRegisteredForThem)
{
    MCYuyueSeeCarCon* form = openForm(xianCars().first().value("guid").toString());
    ASSERT_NE(driver.findText(QStringLiteral("记录")), nullptr);
    if (!ScreenRegistry::contains(QStringLiteral("MCYuyueRecordesCon"))) {
        ASSERT_TRUE(driver.tapText(QStringLiteral("记录")));
        TestDriver::processEvents();
        EXPECT_EQ(nav->topViewController(), form);
        ScreenRegistry::add<RecordsStandIn>("MCYuyueRecordesCon");
    }
    ASSERT_TRUE(driver.tapText(QStringLiteral("记录")));
    TestDriver::processEvents();
    EXPECT_EQ(nav->viewControllers().size(), 3);
    EXPECT_NE(nav->topViewController(), form);
}

} // namespace
