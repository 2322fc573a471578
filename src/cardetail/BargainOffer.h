#pragma once

#include "common/QWAlertViewDelegate.h"
#include "platform/TextFieldDelegate.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;
class TRQHttpApi;

namespace platform {
class ViewController;
} // namespace platform

// The car page's "我要砍价": the price alert over the car's price, the typed offer checked against
// the car's minimum of the page's latest overview, and the offer sent (30324) through the page's
// client under its busy toast. The price field holds an amount in 万 while it is typed: four whole
// digits, two decimals.
class BargainOffer : public QObject, public QWAlertViewDelegate, public platform::TextFieldDelegate
{
    Q_OBJECT

public:
    // The page's latest overview and its car, read when the alert opens and sends.
    struct Car
    {
        std::function<QVariantMap()> overview;
        std::function<QString()> guid;
    };

    // The busy toast covers the page and keeps the navigation bar above it.
    BargainOffer(platform::ViewController* page, TRQHttpApi& api, QWidget* navigationBar, Car car);

    void open();
    void send(QWAlertView* alertView);

    // The offer an alert's price field may send: a positive amount of at most four whole digits
    // and two decimals, not below the minimum. Empty when it may be sent, else the hint that says
    // what is wrong.
    static QString hint(const QString& offer, const QString& minPrice);
    // The offer as it is sent: a point with nothing after it goes ("12." is 12).
    static QString text(const QString& typed);

    void alertView(QWAlertView* alertView, int buttonIndex) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;

private:
    platform::ViewController* m_page;
    Car m_car;
    TRQHttpApi& m_api;
    QWidget* m_navigationBar;
};
