/*
 * Drives the appraisal form as a user would: choose a car, a city and a registration date, type
 * the mileage and submit. Submitting either brings a tip, which submitTip returns, or sends
 * request 30001 and leaves the tip empty. The tests compare what the form shows with the model it
 * will send, and count the requests to prove that a refused or repeated submission sends nothing.
 */
#include "AppraisalScreens.h"
#include "appraisal/MCEstimateListViewController.h"
#include "appraisal/MCEstimateReportViewController.h"
#include "common/MCStringDefine.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"

#include <gtest/gtest.h>

namespace {

using EstimateFormTest = AppraisalScreens;

TEST_F(EstimateFormTest, ChecksInOrderRefusesOldOrWornCarsThenAppraises)
{
    openForm();
    EXPECT_EQ(submitTip(), MCTextChooseCarType);
    chooseCar();
    // Brand, series and model in the row, the model's GUID in the request.
    EXPECT_TRUE(body->titleLabel(Row::CarType)->text().contains(QStringLiteral("款")))
        << body->titleLabel(Row::CarType)->text().toStdString();
    EXPECT_FALSE(body->estimateSubmitModel().carID.isEmpty());
    EXPECT_EQ(submitTip(), MCTextChooseCity);
    chooseCity();
    EXPECT_NE(body->valueLabel(Row::City)->text(), QStringLiteral("请选择"));
    EXPECT_EQ(submitTip(), MCTextChooseRegistrationDate);
    // The date is one day past the limit of 2920 days, yet the next tip asks for the mileage: the
    // form looks for missing answers before it judges the ones given.
    chooseDate(daysAgo(2921));
    // The sheet offers no day after today.
    EXPECT_EQ(lastSheetMaximum.date(), QDate::currentDate());
    EXPECT_EQ(body->valueLabel(Row::FirstRegistration)->text(), daysAgo(2921));
    EXPECT_EQ(submitTip(), MCTextEnterMileage);

    // The first row fails by age alone, with 2921 days and a mileage of 5. The second fails by
    // mileage alone, because 2920 days is allowed and 10 is not.
    const struct
    {
        int days;
        QString mileage;
        QString tip;
    } refusals[] = {
        {2921, QStringLiteral("5"), MCTextAppraisalRefusal},
        {2920, QStringLiteral("10"), MCTextAppraisalRefusal},
        {2920, QStringLiteral("10.5"), MCTextAppraisalRefusal},
    };
    for (const auto& each : refusals) {
        // The date sheet is used only when the day changes: the first row keeps the 2921 chosen
        // above, the second switches to 2920 and the third keeps it.
        if (body->estimateSubmitModel().licTime != daysAgo(each.days))
            chooseDate(daysAgo(each.days));
        typeMileage(each.mileage);
        EXPECT_EQ(submitTip(), each.tip) << each.days << " " << each.mileage.toStdString();
    }
    // The refusals are decided on the form, before a request goes out.
    EXPECT_EQ(requests("30001"), 0);

    // Eight years to the day and 9.99万公里 pass.
    typeMileage(QStringLiteral("9.99"));
    EXPECT_EQ(submitTip(), QString());
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCEstimateReportViewController*>(top) != nullptr; }));
    EXPECT_EQ(qobject_cast<MCEstimateReportViewController*>(homeTop())->reportGUID(), form->reportGUID());
    EXPECT_EQ(appraisals->reports(phone()).size(), 1);

    // Back on the form everything is unchosen again, and the next tap asks for the car first.
    ASSERT_TRUE(driver.tap(backButton()));
    ASSERT_TRUE(waitForTop([this](auto* top) { return top == form; }));
    EXPECT_EQ(body->titleLabel(Row::CarType)->text(), QStringLiteral("车型名称"));
    EXPECT_EQ(body->valueLabel(Row::City)->text(), QStringLiteral("请选择"));
    EXPECT_EQ(body->valueLabel(Row::FirstRegistration)->text(), QStringLiteral("请选择时间"));
    EXPECT_TRUE(body->textField(Row::Mileage)->text().isEmpty());
    EXPECT_EQ(submitTip(), MCTextChooseCarType);
    // Still the one request from before: the tap on the emptied form stopped at the question for
    // the car.
    EXPECT_EQ(requests("30001"), 1);
}

TEST_F(EstimateFormTest, MileageTakesADigitFirstFourDigitsAndTwoDecimals)
{
    openForm();
    // Characters that do not fit are dropped one by one while the rest stay. A leading 0 goes, so
    // "05" leaves 5; a second point goes, so "1..5" leaves 1.5; letters go, so "3a.b7" leaves 3.7.
    // A fifth whole digit or a third decimal is cut off.
    const struct
    {
        QString typed;
        QString shown;
    } cases[] = {
        {"0", ""},         {".", ""},       {"05", "5"},      {"12345", "1234"}, {"1234.5", "1234.5"},
        {"1.234", "1.23"}, {"1..5", "1.5"}, {"9.99", "9.99"}, {"3a.b7", "3.7"},
    };
    for (const auto& each : cases) {
        typeMileage(each.typed);
        EXPECT_EQ(body->textField(Row::Mileage)->text(), each.shown) << each.typed.toStdString();
        // The request follows every keystroke.
        EXPECT_EQ(body->estimateSubmitModel().kilometer, each.shown);
    }
}

TEST_F(EstimateFormTest, AFailedAppraisalKeepsTheAnswersAndLeavingEndsTheWait)
{
    // The delay keeps the request running long enough for the second tap to meet a busy form.
    server().setReply(devserver::Endpoint::Main, QStringLiteral("30001"),
                      devserver::Reply::result(QStringLiteral("100002")).withDelay(300));
    openForm();
    chooseCar();
    chooseCity();
    chooseDate(daysAgo(900));
    typeMileage(QStringLiteral("4"));
    EXPECT_EQ(submitTip(), QString());
    EXPECT_TRUE(form->isNetting());
    // A second tap while the first runs sends nothing more.
    EXPECT_EQ(submitTip(), QString());
    ASSERT_TRUE(TestDriver::waitUntil([this] { return overlayText() == QStringLiteral("服务器异常"); }));
    EXPECT_EQ(requests("30001"), 1);
    EXPECT_EQ(body->estimateSubmitModel().licTime, daysAgo(900));
    EXPECT_EQ(body->textField(Row::Mileage)->text(), QStringLiteral("4"));
    // The failure overlay takes the taps under it while it shows.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return driver.find<platform::ProgressHUD>() == nullptr; }));

    // "记录" opens the list; leaving while busy lets the next submission start.
    server().setReply(devserver::Endpoint::Main, QStringLiteral("30001"), devserver::Reply::delay(2000));
    // The reply is held back again, so the form is still busy when the list is opened.
    EXPECT_EQ(submitTip(), QString());
    ASSERT_TRUE(form->isNetting());
    ASSERT_TRUE(driver.tapText(QStringLiteral("记录")));
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCEstimateListViewController*>(top) != nullptr; }));
    // Leaving the form ends the busy state; it does not wait for the reply.
    EXPECT_FALSE(form->isNetting());
}

} // namespace
