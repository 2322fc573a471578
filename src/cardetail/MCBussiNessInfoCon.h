#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/Label.h"
#include "platform/LocationCoordinate2D.h"
#include "platform/MapView.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>

class TRQHttpApi;

namespace platform {
class Geocoder;
class LocationManager;
} // namespace platform

// The dealer page ("商家信息"): the dealer's name, business scope, telephone and number of cars on
// sale (service 30318), its address and a map with one pin where the address lies. The number of
// cars on sale leaves for the market, preset to this dealer's cars. Asked again on every appearance;
// the content is built for each place the address is found at, each build taking the place of the
// one before, so the last place found shows.
class MCBussiNessInfoCon : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCBussiNessInfoCon(QObject* parent = nullptr);
    ~MCBussiNessInfoCon() override;

    QString businessGuid() const { return m_businessGuid; }
    void setBusinessGuid(const QString& businessGuid) { m_businessGuid = businessGuid; }

    void viewWillAppear(bool animated) override;
    void setButtonString() override;

    void requestBussnessInfo();
    // Finds the dealer's address and builds the content there.
    void hasAdress();
    void createUIWithcoor(const platform::LocationCoordinate2D& coordinate);
    // The on-sale link: the market shows this dealer's cars.
    void changeToCheshi();

    const QVariantMap& InfoDict() const { return m_infoDict; }
    platform::LocationCoordinate2D coor() const { return m_coor; }
    platform::MapView* map() const { return m_map; }
    platform::Label* onSaleLink() const { return m_onSale; }
    // The content of the latest build; null before one.
    QWidget* content() const { return m_content; }

private:
    QString m_businessGuid;
    std::unique_ptr<TRQHttpApi> m_httpApi;
    QVariantMap m_infoDict;
    platform::LocationCoordinate2D m_coor;
    QPointer<platform::Geocoder> m_geocoder;
    QPointer<QWidget> m_content;
    QPointer<platform::MapView> m_map;
    QPointer<platform::Label> m_onSale;
    QPointer<platform::LocationManager> m_locationManager;
};
