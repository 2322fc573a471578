#pragma once

#include "appraisal/MCEstimateViewModel.h"
#include "devserver/AppraisalServices.h"
#include "devserver/VehicleCatalogue.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "sell/SellScreens.h"

#include <QDate>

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
    QString addReport(const QString& city = QStringLiteral("陕西 西安"), const QString& kilometer = QStringLiteral("3.5"))
    {
        return appraisals->addReport(phone(), {{"carID", someModel().number},
                                               {"licCity", city},
                                               {"licTime", daysAgo(700)},
                                               {"kilometer", kilometer}});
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
    bool tapWhenShown(const QString& title) const
    {
        return waitForText(title) && driver.tapText(title);
    }

    QString width() const { return QString::number(int(platform::Screen::main().width())); }
    void shot(const QString& name) const { driver.screenshot(name + QLatin1Char('-') + width()); }

    devserver::AppraisalServices* appraisals = nullptr;
};
