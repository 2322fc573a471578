/*
 * Drives the car form by taps and typing and checks three places: what the rows show, what the
 * record behind them holds and what request 30103 carries. Helpers fill one row at a time, either
 * on the sheet that the row opens or by leaving the result of the screen it pushes and going back
 * to the form. A car type travels through the stored "CARTYPE" entry and a city through the
 * picker's own properties, and the form takes them over when it shows again. Submitting stops at
 * the tip for the first missing value; a complete form leads to the photo screen with the new
 * order's GUID.
 */
#include "SellScreens.h"
#include "common/WNTips.h"
#include "pickers/MCSelectCarViewController.h"
#include "pickers/MCSelectProvinceViewController.h"
#include "platform/DatePickerSheet.h"
#include "platform/Label.h"
#include "platform/PickerSheet.h"
#include "platform/Switch.h"
#include "platform/TextField.h"
#include "sell/MCCarMessageViewController.h"
#include "sell/MCCarUploadPhotoViewController.h"
#include "sell/MCSaleCarInfoView.h"

#include <gtest/gtest.h>

using devserver::Endpoint;
using devserver::Reply;
using Row = MCSaleCarInfoView::Row;

namespace {

// openForm() has to run before the other helpers, because they reach the form through m_form,
// which is null until then.
class SellFormTest : public SellScreens
{
protected:
    MCCarMessageViewController* openForm(std::optional<MMSaleCarPrefillModel> report = std::nullopt)
    {
        // The report goes in before the form is opened, so that its values are there when the rows
        // first show.
        auto* form = new MCCarMessageViewController;
        if (report)
            form->setReportModel(*report);
        m_form = open(form);
        return form;
    }

    MCSaleCarInfoView* body() const { return m_form->saleCarInfoView(); }
    // A reference to the form's live record, not a copy: assigning to it fills the form's data
    // without touching the rows.
    MMSaleCarInfoModel& record() const { return body()->saleCarInfoModel(); }

    bool tapRow(int row)
    {
        QWidget* rowView = body()->rowView(row);
        m_form->view(); // loaded
        // Rows low on the form lie under the bottom bar until scrolled above it.
        if (auto* scroll = driver.find<platform::ScrollView>())
            scroll->scrollRectToVisible(QRectF(rowView->geometry()).adjusted(0, 0, 0, 80), false);
        // The rectangle was made 80 taller at its lower edge to bring the row clear of the bar.
        // Running the events lets the scroll take effect, so the tap lands where the row now is.
        TestDriver::processEvents();
        return driver.tap(rowView);
    }

    // A fatal assertion in a helper leaves the helper alone; the test that called it carries on
    // with its next line.
    void tapSubmit() { ASSERT_TRUE(driver.tapText(QStringLiteral("立即卖车"))); }

    // Tapping "立即卖车" shows this tip; the tip is dismissed again.
    void expectTip(const QString& tip)
    {
        tapSubmit();
        EXPECT_EQ(alertMessage(), tip);
        // The tip must go before the next step, as the callers tap rows of the form right
        // afterwards.
        dismissTip();
    }

    // The chosen value as the row shows it.
    QString shown(int row) const { return body()->valueLabel(row)->text(); }

    // The text must be an entry of the sheet's list, or selectText fails. Selecting turns the
    // sheet to the entry and "确定" confirms it.
    void chooseOnSheet(int row, const QString& text)
    {
        ASSERT_TRUE(tapRow(row));
        auto* sheet = driver.find<platform::PickerSheet>();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->selectText(text));
        ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
        TestDriver::processEvents();
    }

    void chooseDate(int row, const QDate& date)
    {
        ASSERT_TRUE(tapRow(row));
        auto* sheet = driver.find<platform::DatePickerSheet>();
        ASSERT_NE(sheet, nullptr);
        // Sets the date directly on the sheet, so no wheel has to be turned; confirming it still
        // goes through the button.
        sheet->setDate(date);
        ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
        TestDriver::processEvents();
    }

    // What the car-type chain leaves when a model was chosen, and the way back to the form.
    void chooseCarType(const QString& brand, const QString& series, const QString& model, const QString& id)
    {
        ASSERT_TRUE(tapRow(Row::CarType));
        ASSERT_NE(qobject_cast<MCSelectCarViewController*>(homeTop()), nullptr);
        // Opening the chain must leave no earlier entry behind, or going back without a choice
        // would bring in an old car.
        EXPECT_FALSE(WNTips::loadUserDefaults(QStringLiteral("CARTYPE")).isValid());
        // The row's text is later made of brand, series and model joined by spaces, as in "大众 朗逸
        // 2015款"; MODELID becomes the vehicle's GUID.
        WNTips::saveUserDefaults(
            QVariantMap{{"BRAND", brand}, {"SERIES", series}, {"MODEL", model}, {"MODELID", id}, {"PRICE", "12.50"}},
            QStringLiteral("CARTYPE"));
        // The entry has to be saved before this pop, because the form looks for it when it shows
        // again.
        homeNav()->popToViewController(m_form, false);
        TestDriver::processEvents();
    }

    void chooseCity(const QString& province, const QString& city)
    {
        ASSERT_TRUE(tapRow(Row::City));
        auto* picker = qobject_cast<MCSelectProvinceViewController*>(homeTop());
        ASSERT_NE(picker, nullptr);
        // Sets what a choice in the picker would leave behind: the text for the row, the city
        // alone and the mark "YES" that something was chosen. All three must be there before the
        // pop shows the form again.
        picker->setResultString(province + QLatin1Char(' ') + city);
        picker->setCityStr(city);
        picker->setSelectProvinceState(QStringLiteral("YES"));
        homeNav()->popToViewController(m_form, false);
        TestDriver::processEvents();
    }

    // Typing adds to what the field already holds: "2" typed after "1" leaves "12".
    void typeInto(int row, const QString& text)
    {
        platform::TextField* field = body()->textField(row);
        driver.tap(field);
        driver.type(field, text);
    }

    MCCarMessageViewController* m_form = nullptr;
};

TEST_F(SellFormTest, RequiredValuesAreCheckedInTheFormsOrder)
{
    openForm();
    // The tip names the first value still missing, so filling one row between two taps walks
    // through the checks one by one and proves their order.
    expectTip(QStringLiteral("请选择车型"));
    chooseCarType("大众", "朗逸", "2015款 1.6L 自动舒适版", "M-1");
    expectTip(QStringLiteral("请选择城市"));
    chooseCity("陕西", "西安");
    expectTip(QStringLiteral("请选择上牌时间"));
    chooseDate(Row::FirstRegistration, QDate(2015, 6, 18));
    expectTip(QStringLiteral("请输入当前里程"));
    typeInto(Row::Mileage, QStringLiteral("3.2"));
    expectTip(QStringLiteral("请输入过户次数"));
    typeInto(Row::Transfer, QStringLiteral("1"));
    expectTip(QStringLiteral("请选择排放标准"));
    chooseOnSheet(Row::Emission, QStringLiteral("京5"));
    expectTip(QStringLiteral("请选择交强险到期时间"));
    chooseDate(Row::CompulsoryInsurance, QDate(2017, 6, 18));
    expectTip(QStringLiteral("请选择商业险到期时间"));
    chooseDate(Row::CommercialInsurance, QDate(2017, 7, 1));
    expectTip(QStringLiteral("请选择年检到期时间"));
    chooseDate(Row::Inspection, QDate(2017, 8, 2));
    // None of the nine refused taps may have reached the server.
    EXPECT_TRUE(sent(QStringLiteral("30103")).isEmpty());

    // No colour needed; the transfer count is still being typed and counts as it shows.
    typeInto(Row::Transfer, QStringLiteral("2"));
    // The field still has the focus, so no end of editing has handed its text over; the submission
    // must read what the field shows at that moment.
    ASSERT_TRUE(body()->textField(Row::Transfer)->hasFocus());
    tapSubmit();
    // The photo screen opens after the server's reply, so the test has to wait for it.
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCCarUploadPhotoViewController*>(top) != nullptr; }));
    const QVariantMap fields = sent(QStringLiteral("30103")).first().fields;
    // The transfer count is "12" because "1" was typed for the earlier check and "2" was added to
    // it. The colour was never chosen and goes out empty.
    const QVariantMap expected{{"vehicle", "大众 朗逸 2015款 1.6L 自动舒适版"},
                               {"vehicleGUID", "M-1"},
                               {"city", "陕西 西安"},
                               {"licenseTime", "2015-06-18"},
                               {"mileage", "3.2"},
                               {"transfer", "12"},
                               {"effluent", "京5"},
                               {"message", R"(["0","0","1","1","1"])"},
                               {"forceInsurance", "2017-06-18"},
                               {"insurance", "2017-07-01"},
                               {"check", "2017-08-02"},
                               {"color", ""}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(fields.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    // The order created by the submission is handed on, so the photos will attach to the same
    // GUID.
    auto* photos = qobject_cast<MCCarUploadPhotoViewController*>(homeTop());
    EXPECT_EQ(photos->orderGUID(), m_form->orderGUID());
    EXPECT_FALSE(m_form->orderGUID().isEmpty());
}

TEST_F(SellFormTest, ACarTypeChoiceIsTakenOnceByTheFormThatAskedForIt)
{
    openForm();
    chooseCarType("大众", "朗逸", "2015款 1.6L 自动舒适版", "M-1");
    // A picked car is written into the row's title in black and the value label is hidden, which
    // gives the long name the room of both.
    platform::Label* title = body()->titleLabel(Row::CarType);
    EXPECT_EQ(title->text(), QStringLiteral("大众 朗逸 2015款 1.6L 自动舒适版"));
    EXPECT_EQ(title->textColor(), QColor(Qt::black));
    EXPECT_FALSE(body()->valueLabel(Row::CarType)->isVisible());
    EXPECT_EQ(record().vehicleID(), QStringLiteral("M-1"));
    EXPECT_FALSE(WNTips::loadUserDefaults(QStringLiteral("CARTYPE")).isValid()) << "the choice is used up";

    // A choice another screen makes later does not reach this form when it shows again.
    WNTips::saveUserDefaults(
        QVariantMap{{"BRAND", "丰田"}, {"SERIES", "卡罗拉"}, {"MODEL", "2014款"}, {"MODELID", "T-9"}},
        QStringLiteral("CARTYPE"));
    // Choosing a city makes the form show again while the other screen's entry is stored. The form
    // did not open the car-type chain this time, so it must leave that entry alone.
    chooseCity("陕西", "西安");
    EXPECT_EQ(title->text(), QStringLiteral("大众 朗逸 2015款 1.6L 自动舒适版"));
    EXPECT_EQ(record().vehicleID(), QStringLiteral("M-1"));

    // Leaving the chain without a choice keeps the car.
    ASSERT_TRUE(tapRow(Row::CarType));
    // The tap on the row opened the chain, which must have cleared the other screen's entry;
    // otherwise the form, now expecting a choice, would take the 丰田 car here.
    homeNav()->popToViewController(m_form, false);
    TestDriver::processEvents();
    EXPECT_EQ(record().vehicleString(), QStringLiteral("大众 朗逸 2015款 1.6L 自动舒适版"));
    EXPECT_EQ(shown(Row::City), QStringLiteral("陕西 西安"));
    EXPECT_EQ(record().cityString(), QStringLiteral("陕西 西安"));
}

TEST_F(SellFormTest, AReportPrefillsTheCarWithItsModelGuid)
{
    // The keys reach their rows like this: carName the car type, carID the vehicle's GUID, licCity
    // the city, licTime the first registration and kilometer the mileage.
    MMSaleCarPrefillModel report(QVariantMap{{"carName", "本田 飞度 2016款"},
                                             {"carID", "H-7"},
                                             {"licCity", "陕西 西安"},
                                             {"licTime", "2016-09-02"},
                                             {"kilometer", "2.1"}});
    openForm(report);
    EXPECT_EQ(shown(Row::CarType), QStringLiteral("本田 飞度 2016款"));
    EXPECT_EQ(body()->valueLabel(Row::CarType)->textColor(), QColor(Qt::black));
    EXPECT_EQ(shown(Row::City), QStringLiteral("陕西 西安"));
    EXPECT_EQ(shown(Row::FirstRegistration), QStringLiteral("2016-09-02"));
    EXPECT_EQ(body()->textField(Row::Mileage)->text(), QStringLiteral("2.1"));
    // The report says nothing about emissions, so that row keeps its prompt and still has to be
    // answered.
    EXPECT_EQ(shown(Row::Emission), QStringLiteral("请选择"));

    // Zero transfers is an answer, not a missing value.
    typeInto(Row::Transfer, QStringLiteral("0"));
    chooseOnSheet(Row::Emission, QStringLiteral("国4"));
    for (int row : {int(Row::CompulsoryInsurance), int(Row::CommercialInsurance), int(Row::Inspection)})
        chooseDate(row, QDate(2017, 1, 1));
    tapSubmit();
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCCarUploadPhotoViewController*>(top) != nullptr; }));
    const QVariantMap fields = sent(QStringLiteral("30103")).first().fields;
    // The report's values go out although their rows were never touched.
    EXPECT_EQ(fields.value("vehicle").toString(), QStringLiteral("本田 飞度 2016款"));
    EXPECT_EQ(fields.value("vehicleGUID").toString(), QStringLiteral("H-7"));
    EXPECT_EQ(fields.value("mileage").toString(), QStringLiteral("2.1"));
}

TEST_F(SellFormTest, APickedCarTypeReplacesTheReportsCar)
{
    openForm(MMSaleCarPrefillModel(QVariantMap{{"carName", "本田 飞度"}, {"carID", "H-7"}}));
    chooseCarType("大众", "朗逸", "2015款", "M-1");
    // The report's name stood in the value label and the picked one goes into the title, so the
    // label has to disappear or the row would show two cars.
    EXPECT_FALSE(body()->valueLabel(Row::CarType)->isVisible());
    EXPECT_EQ(body()->titleLabel(Row::CarType)->text(), QStringLiteral("大众 朗逸 2015款"));
    EXPECT_EQ(record().vehicleID(), QStringLiteral("M-1"));
}

TEST_F(SellFormTest, TheMileageTakesFourDigitsAPointAndTwoDecimals)
{
    // The rule judges the text after each key, so unfinished forms such as "1234." and "3." must
    // pass. A point needs a digit before it, which refuses ".5"; "05" passes while "00" does not;
    // full-width digits are refused although they look like numbers.
    const struct
    {
        const char* text;
        bool taken;
    } table[] = {{"", true},        {"1234", true},   {"12345", false}, {"1234.", true}, {"12.56", true},
                 {"12.567", false}, {"1.2.3", false}, {".5", false},    {"00", false},   {"0", true},
                 {"05", true},      {"3.", true},     {"3.2万", false}, {"１２", false}};
    for (const auto& row : table)
        EXPECT_EQ(MCSaleCarInfoView::isMileageText(QString::fromUtf8(row.text)), row.taken) << row.text;

    openForm();
    platform::TextField* mileage = body()->textField(Row::Mileage);
    // The fifth digit is refused and the four before it stay.
    typeInto(Row::Mileage, QStringLiteral("12345"));
    EXPECT_EQ(mileage->text(), QStringLiteral("1234"));
    // Taken key by key: "7" would be a third decimal, the next "." a second point and "8" a third
    // decimal again, so "12.56" remains.
    fill(mileage, QStringLiteral("12.567.8"));
    EXPECT_EQ(mileage->text(), QStringLiteral("12.56"));
    // A paste is held to the same rule as typing.
    EXPECT_FALSE(
        body()->shouldChangeCharactersInRange(mileage, 0, int(mileage->text().size()), QStringLiteral("99999")));
    // Start 0 with the full length means replacing the whole text, so the new text is judged
    // alone: "99999" has five digits and fails, "99.9" passes.
    EXPECT_TRUE(body()->shouldChangeCharactersInRange(mileage, 0, int(mileage->text().size()), QStringLiteral("99.9")));
}

TEST_F(SellFormTest, ListsOpenAtTheirFirstEntryAndDatesAtTheLastDateChosen)
{
    openForm();
    chooseOnSheet(Row::Emission, QStringLiteral("欧3"));
    EXPECT_EQ(shown(Row::Emission), QStringLiteral("欧3"));
    EXPECT_EQ(record().effluentString(), QStringLiteral("欧3"));
    ASSERT_TRUE(tapRow(Row::Emission));
    auto* sheet = driver.find<platform::PickerSheet>();
    ASSERT_NE(sheet, nullptr);
    // The sheet opens at the top of its list again, not at the 欧3 chosen before.
    EXPECT_EQ(sheet->selectedText(0), QStringLiteral("国5"));
    EXPECT_EQ(sheet->rows(0).size(), 8);
    // Cancelling changes nothing.
    ASSERT_TRUE(driver.tapText(QStringLiteral("取消")));
    TestDriver::processEvents();
    EXPECT_EQ(shown(Row::Emission), QStringLiteral("欧3"));

    chooseOnSheet(Row::Colour, QStringLiteral("香槟色"));
    EXPECT_EQ(record().colorString(), QStringLiteral("香槟色"));

    ASSERT_TRUE(tapRow(Row::FirstRegistration));
    auto* first = driver.find<platform::DatePickerSheet>();
    ASSERT_NE(first, nullptr);
    // No date has been chosen on this form yet, so the sheet opens at today.
    EXPECT_EQ(first->date().date(), QDate::currentDate());
    first->cancel();
    TestDriver::processEvents();
    chooseDate(Row::CompulsoryInsurance, QDate(2017, 3, 4));
    EXPECT_EQ(shown(Row::CompulsoryInsurance), QStringLiteral("2017-03-04"));
    EXPECT_EQ(record().forceInsString(), QStringLiteral("2017-03-04"));
    // The last date is shared by the date rows: the one chosen for the compulsory insurance is
    // where the inspection's sheet opens.
    ASSERT_TRUE(tapRow(Row::Inspection));
    auto* next = driver.find<platform::DatePickerSheet>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->date().date(), QDate(2017, 3, 4));
}

TEST_F(SellFormTest, SwitchesAnswerYesOrNo)
{
    openForm();
    EXPECT_EQ(record().messageText(), QStringLiteral(R"(["0","0","1","1","1"])"));
    // "0" in the answers shows as (否) and "1" as (是); the first and the third switch start out on
    // different sides.
    EXPECT_EQ(body()->valueLabel(Row::FirstSwitch)->text(), QStringLiteral("(否)"));
    EXPECT_EQ(body()->valueLabel(Row::FirstSwitch + 2)->text(), QStringLiteral("(是)"));
    QWidget* toggle = body()->switchAt(Row::FirstSwitch);
    ASSERT_NE(toggle, nullptr);
    // Brings the switch into view. The tap on the row must not turn it: two turns would cancel
    // out, and the answer below would still be "0".
    tapRow(Row::FirstSwitch);
    ASSERT_TRUE(driver.tap(toggle));
    EXPECT_EQ(body()->valueLabel(Row::FirstSwitch)->text(), QStringLiteral("(是)"));
    EXPECT_EQ(record().messageText(), QStringLiteral(R"(["1","0","1","1","1"])"));
    // Tapping a switch row or a typed row reports nothing.
    EXPECT_EQ(body()->selectString(), QStringLiteral("Default"));
    ASSERT_TRUE(tapRow(Row::Mileage));
    EXPECT_EQ(driver.find<platform::PickerSheet>(), nullptr);
    EXPECT_EQ(homeTop(), m_form);
    driver.screenshot(QStringLiteral("sell-form-375"));
}

TEST_F(SellFormTest, AFailedSubmissionKeepsTheFormForAnotherTry)
{
    openForm();
    // Fills the record in one step and skips the rows. Mileage and transfer count are typed as
    // well, as the form goes by what those fields show.
    record() = filledForm();
    typeInto(Row::Mileage, QStringLiteral("3.2"));
    typeInto(Row::Transfer, QStringLiteral("1"));
    server().setReply(Endpoint::Main, QStringLiteral("30103"), Reply::result(QStringLiteral("100503")));
    tapSubmit();
    ASSERT_TRUE(TestDriver::waitUntil([this] { return overlayText() == QStringLiteral("添加失败"); }));
    EXPECT_EQ(homeTop(), m_form);
    // Takes the scripted failure away, so the next submission gets the server's ordinary answer.
    server().clearReplies();
    // The form has to be done with the first request before a second tap can start another.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return !m_form->isNetting(); }));
    // The failure overlay takes the taps under it while it shows.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return driver.find<platform::ProgressHUD>() == nullptr; }));
    tapSubmit();
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCCarUploadPhotoViewController*>(top) != nullptr; }));
    // One refused request and one accepted one: the values were kept and sent again without being
    // filled in anew.
    EXPECT_EQ(sent(QStringLiteral("30103")).size(), 2);
}

TEST_F(SellFormTest, BackAsksBeforeTheValuesAreGivenUp)
{
    openForm();
    ASSERT_TRUE(driver.tap(backButton()));
    EXPECT_EQ(alertMessage(), QStringLiteral("是否放弃本次填写的信息？"));
    ASSERT_TRUE(driver.tapText(QStringLiteral("取消")));
    EXPECT_EQ(homeTop(), m_form);
    ASSERT_TRUE(driver.tap(backButton()));
    ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
    TestDriver::processEvents();
    // The pointer is compared and never followed, so it does not matter whether the popped form
    // still exists.
    EXPECT_NE(homeTop(), m_form);
}

} // namespace
