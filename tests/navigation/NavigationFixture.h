#pragma once

#include "../account/AccountFixture.h"
#include "common/AppState.h"
#include "navigation/TRQMapSearchOptionViewController.h"
#include "platform/CoordinateConverter.h"
#include "platform/Label.h"
#include "platform/MapPoiInfo.h"
#include "platform/NaviCoreServices.h"
#include "platform/NaviGuidanceView.h"
#include "platform/Screen.h"

#include <cmath>
#include <numbers>

// The app on its main screen with the dealer map pushed on the home tab, a fresh navigation kit
// and a user position in 西安 unless a test clears it.
class NavigationFixture : public AccountFixture
{
protected:
    // Where the user stands, as the location services report it.
    static constexpr platform::LocationCoordinate2D kHereWgs84{34.2610, 108.9420};

    void SetUp() override
    {
        AccountFixture::SetUp();
        resetKit();
    }

    void TearDown() override
    {
        resetKit();
        AccountFixture::TearDown();
    }

    static void resetKit()
    {
        platform::NaviCoreServices& kit = platform::NaviCoreServices::GetInstance();
        kit.stopServices();
        kit.setStartupSeconds(0);
        kit.UIService().setGuidanceIntervalSeconds(0.02);
    }

    // A point the given metres north of the user, in the map kit's datum.
    static platform::LocationCoordinate2D northOfHere(double metres)
    {
        constexpr double kMetresPerDegree = 6371008.8 * std::numbers::pi / 180;
        return platform::CoordinateConverter::wgs84ToBd09(
            {kHereWgs84.latitude + metres / kMetresPerDegree, kHereWgs84.longitude});
    }

    static platform::MapPoiInfo place(const QString& name, const platform::LocationCoordinate2D& pt)
    {
        platform::MapPoiInfo info;
        info.name = name;
        info.uid = QStringLiteral("guid-") + name;
        info.address = name + QStringLiteral("的地址");
        info.city = QStringLiteral("西安市");
        info.pt = pt;
        return info;
    }

    static QVariantList rowsFor(const QList<platform::MapPoiInfo>& places, const QStringList& counts = {})
    {
        QVariantList rows;
        for (qsizetype i = 0; i < places.size(); ++i)
            rows.append(QVariantMap{{QStringLiteral("guid"), places.at(i).uid},
                                    {QStringLiteral("businessNum"), counts.value(i, QStringLiteral("3"))}});
        return rows;
    }

    // Four dealers 1.5, 3, 4.5 and 6 km north of the user.
    static QList<platform::MapPoiInfo> fourDealers()
    {
        return {place(QStringLiteral("鸣骋二手车西安旗舰店"), northOfHere(1500)),
                place(QStringLiteral("长安汽车城诚信车行"), northOfHere(3000)),
                place(QStringLiteral("曲江名车汇"), northOfHere(4500)),
                place(QStringLiteral("高新车商联盟"), northOfHere(6000))};
    }

    // With no position the stored one is 0, 0, as before the first fix.
    void setPosition(bool known)
    {
        const platform::LocationCoordinate2D here = TRQMapSearchOptionViewController::GPSForBaidu(kHereWgs84);
        m_delegate->state()->setLatitude(known ? float(here.latitude) : 0);
        m_delegate->state()->setLongitude(known ? float(here.longitude) : 0);
    }

    platform::NavigationController* homeNav() const
    {
        return qobject_cast<platform::NavigationController*>(
            m_delegate->fbTabbarController()->viewControllers().value(0));
    }

    // Starts the app and pushes the dealer map as the home tab does.
    TRQMapSearchOptionViewController* openMap(const QList<platform::MapPoiInfo>& places, bool positionKnown = true,
                                              const QStringList& counts = {})
    {
        if (!m_delegate)
            start();
        setPosition(positionKnown);
        auto* map = new TRQMapSearchOptionViewController;
        map->setSearchArray(places);
        map->setCheyuanArr(rowsFor(places, counts));
        homeNav()->pushViewController(map, false);
        TestDriver::processEvents();
        return map;
    }

    // The texts of the labels inside a row or card, in the order they were made.
    static QStringList textsIn(QWidget* row)
    {
        QStringList texts;
        if (!row)
            return texts;
        for (platform::Label* label : row->findChildren<platform::Label*>())
            texts.append(label->text());
        return texts;
    }

    // The right button of the topmost screen's bar.
    platform::Button* rightButton() const
    {
        const int W = m_delegate->window()->width();
        for (platform::Button* button : driver.findAll<platform::Button>())
            if (button->mapTo(button->window(), QPoint()) == QPoint(W - 44, 20) && button->width() == 44)
                return button;
        return nullptr;
    }

    static platform::NaviGuidanceView* guidance()
    {
        return platform::NaviCoreServices::GetInstance().UIService().guidanceView();
    }
};
