#pragma once

#include "appraisal/MCEstimateIndexView.h"
#include "appraisal/MCEstimateIndexViewController.h"
#include "appraisal/MCEstimateViewModel.h"
#include "devserver/AppraisalServices.h"
#include "devserver/VehicleCatalogue.h"
#include "pickers/MCSelectCarViewController.h"
#include "pickers/MCSelectProvinceViewController.h"
#include "platform/DatePickerSheet.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "sell/SellScreens.h"

#include <QDate>

using Row = MCEstimateIndexView::Row;

// The app on its main screen with a signed-in user and the appraisal services of the local server;
// appraisal screens are pushed on the home stack as the home tab's entry pushes them.
class AppraisalScreens : public SellScreens
{
protected:
    void SetUp() override
    {
        SellScreens::SetUp();
        appraisals = devserver::AppraisalServices::of(server());
        ASSERT_NE(appraisals, nullptr);
    }

    // A model of the catalogue that was on sale for years: the first listed trim of the first series.
    static const devserver::VehicleCatalogue::Model& someModel()
    {
        return devserver::VehicleCatalogue::shared().brands().first().series.first().models.first();
    }

    static QString daysAgo(int days)
    {
        return QDate::currentDate().addDays(-days).toString(QStringLiteral("yyyy-MM-dd"));
    }

    // A report of the user made on the server as an appraisal would make it; its GUID.
    QString addReport(const QString& city = QStringLiteral("陕西 西安"),
                      const QString& kilometer = QStringLiteral("3.5"))
    {
        return appraisals->addReport(
            phone(),
            {{"carID", someModel().number}, {"licCity", city}, {"licTime", daysAgo(700)}, {"kilometer", kilometer}});
    }

    // Runs one view-model call and waits for its completion text.
    static QString done(const std::function<void(MCEstimateViewModel::Completion)>& call)
    {
        std::optional<QString> result;
        call([&result](const QString& text) { result = text; });
        TestDriver::waitUntil([&] { return result.has_value(); });
        return result.value_or(QStringLiteral("<no completion>"));
    }

    // The visible table of the screen on top, once it shows rows.
    platform::TableView* shownTable() const
    {
        platform::TableView* found = nullptr;
        TestDriver::waitUntil([&] {
            platform::ViewController* screen = homeTop();
            if (!screen || !screen->isViewLoaded())
                return false;
            for (platform::TableView* table : screen->view()->findChildren<platform::TableView*>())
                if (table->isVisible() && !table->visibleCells().isEmpty())
                    found = table;
            return found != nullptr;
        });
        return found;
    }

    // Confirms the sheet or alert button showing with that title.
    bool tapWhenShown(const QString& title) const { return waitForText(title) && driver.tapText(title); }

    QString width() const { return QString::number(int(platform::Screen::main().width())); }
    void shot(const QString& name) const { driver.screenshot(name + QLatin1Char('-') + width()); }

    // --- The appraisal form, driven as a user does.
    MCEstimateIndexViewController* openForm()
    {
        form = open(new MCEstimateIndexViewController);
        EXPECT_TRUE(TestDriver::waitUntil([this] { return form->estimateIndexView() != nullptr; }));
        body = form->estimateIndexView();
        return form;
    }

    bool tapRow(int row)
    {
        QWidget* rowView = body->rowView(row);
        driver.find<platform::ScrollView>()->scrollRectToVisible(QRectF(rowView->geometry()), false);
        TestDriver::processEvents();
        return driver.tap(rowView);
    }

    void tapFirstRow()
    {
        platform::TableView* table = shownTable();
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(driver.tap(table->cellForRowAtIndexPath(table->indexPathsForVisibleRows().first())));
        TestDriver::processEvents();
    }

    // "立即评估", then the tip it shows (dismissed), or empty when none came.
    QString submitTip()
    {
        QWidget* button = form->bottomButtonView()->confirmButton();
        // The bar scrolls with the rows.
        driver.find<platform::ScrollView>()->scrollRectToVisible(QRectF(form->bottomButtonView()->geometry()), false);
        TestDriver::processEvents();
        EXPECT_TRUE(driver.tap(button));
        TestDriver::processEvents();
        const QString text = tip();
        dismissTip();
        return text;
    }

    void chooseCar()
    {
        ASSERT_TRUE(tapRow(Row::CarType));
        ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCSelectCarViewController*>(top) != nullptr; }));
        tapFirstRow();
        tapFirstRow();
        tapFirstRow();
        ASSERT_TRUE(waitForTop([this](auto* top) { return top == form; }));
    }

    void chooseCity()
    {
        ASSERT_TRUE(tapRow(Row::City));
        ASSERT_TRUE(
            waitForTop([](auto* top) { return qobject_cast<MCSelectProvinceViewController*>(top) != nullptr; }));
        tapFirstRow();
        tapFirstRow();
        ASSERT_TRUE(waitForTop([this](auto* top) { return top == form; }));
    }

    // Turns the date sheet's wheels to the day and confirms.
    void chooseDate(const QString& day)
    {
        ASSERT_TRUE(tapRow(Row::FirstRegistration));
        ASSERT_TRUE(TestDriver::waitUntil([this] { return driver.find<platform::DatePickerSheet>() != nullptr; }));
        auto* sheet = driver.find<platform::DatePickerSheet>();
        lastSheetMaximum = sheet->maximumDate();
        sheet->setDate(QDate::fromString(day, QStringLiteral("yyyy-MM-dd")));
        ASSERT_TRUE(tapWhenShown(QStringLiteral("确定")));
        TestDriver::waitUntil([this] { return driver.find<platform::DatePickerSheet>() == nullptr; });
    }

    void typeMileage(const QString& text)
    {
        platform::TextField* field = body->textField(Row::Mileage);
        driver.find<platform::ScrollView>()->scrollRectToVisible(QRectF(body->rowView(Row::Mileage)->geometry()),
                                                                 false);
        field->clear();
        driver.type(field, text);
    }

    MCEstimateIndexViewController* form = nullptr;
    MCEstimateIndexView* body = nullptr;
    QDateTime lastSheetMaximum;

    devserver::AppraisalServices* appraisals = nullptr;
};
