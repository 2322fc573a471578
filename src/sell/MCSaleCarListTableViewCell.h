#pragma once

#include "platform/TableViewCell.h"

#include <QRectF>
#include <QString>

#include <memory>

class MMSaleCarCellModel;
class MMYuyueCarModel;

namespace platform {
class Button;
class ImageView;
class Label;
class View;
} // namespace platform

// A row with two forms: a sale order of the seller (creatCell, on the sale records) with its state, its
// countdown while open and the buttons its state allows; or a viewing appointment (creatCell1, on the
// appointment records) with its dealer, car, booked time and three buttons. Each form is built once and
// drawn again for every record a list hands it; the two forms queue under their own reuse identifiers.
// The row does not act on its buttons: the screen showing it binds their taps, once, when it makes the
// row.
class MCSaleCarListTableViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    // Sale order form: "取消订单", "收车码", "验车码", "删除订单". Appointment form: "删除订单" (the cancel
    // button's place), "收车码", "看车码".
    static constexpr int kCancelTag = 1000;
    static constexpr int kGetCarTag = 1001;
    static constexpr int kCheckCarTag = 1002;
    static constexpr int kDeleteTag = 1003;

    static const QString kOrderIdentifier;
    static const QString kAppointmentIdentifier;

    explicit MCSaleCarListTableViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    // Draws the order; an open order whose time ran out becomes "1" in the record. Called again, it
    // draws another order into the views it made the first time.
    void creatCell(std::shared_ptr<MMSaleCarCellModel> model);
    // Draws the order's state again, with the countdown as it stands now (the records tick once a second).
    void refreshState();
    // Whether time is left of the order's open period; when it is, the state line shows it.
    bool dateFaild();

    // Draws the appointment; called again, it draws into the views it made the first time.
    void creatCell1(const MMYuyueCarModel& model);
    // The appointment form's height for the record: more than the usual when its dealer's name takes
    // more than a line.
    static qreal appointmentHeight(const MMYuyueCarModel& model);

    std::shared_ptr<MMSaleCarCellModel> model() const { return m_model; }
    platform::Button* canncelButton() const { return m_canncelButton; }
    platform::Button* getCarButton() const { return m_getCarButton; }
    platform::Button* checkCarButton() const { return m_checkCarButton; }
    platform::Button* delButton() const { return m_delButton; }
    platform::Label* stateLabel() const { return m_stateLabel; }
    platform::Label* priceLabel() const { return m_pricrL; }
    platform::ImageView* carTypeView() const { return m_carTypeV; }
    // The whitish layer over a closed order's card; hidden otherwise.
    platform::View* cover() const { return m_cover; }
    platform::Label* dealPriceLabel() const { return m_dealPrice; }

private:
    static constexpr qreal kAppointmentHeight = 226;
    // The band of the dealer and the order time over the car.
    static constexpr qreal kAppointmentBand = 35;
    struct AppointmentHeader
    {
        QString time;
        QRectF timeFrame;
        QRectF dealerFrame;
        qreal extra = 0; // how far the band grows past its usual height
    };
    static AppointmentHeader appointmentHeader(const MMYuyueCarModel& model);

    platform::Button* orderButton(const QRectF& frame, int tag, const QString& title, QWidget* superView);
    void buildOrder();

    std::shared_ptr<MMSaleCarCellModel> m_model;
    QString dateString;
    qint64 passDays = 0;

    platform::Button* m_canncelButton = nullptr;
    platform::Button* m_getCarButton = nullptr;
    platform::Button* m_checkCarButton = nullptr;
    platform::Button* m_delButton = nullptr;
    platform::Label* m_stateLabel = nullptr;
    platform::Label* m_dealPrice = nullptr;
    platform::View* m_cover = nullptr;
    platform::Label* m_publishedLabel = nullptr;
    platform::Label* m_vehicleLabel = nullptr;
    platform::ImageView* m_orderPhoto = nullptr;
    platform::Label* m_licenceLabel = nullptr;
    platform::Label* m_mileageLabel = nullptr;
    platform::View* m_mileageLine = nullptr;
    platform::Label* m_orderCityLabel = nullptr;
    platform::Label* m_bussinessName = nullptr;
    platform::Label* m_timeLbl = nullptr;
    platform::View* m_lineV = nullptr;
    platform::Label* m_title = nullptr;
    platform::ImageView* m_imageV = nullptr;
    platform::Label* m_shangpaiLbl = nullptr;
    platform::View* m_appointmentBody = nullptr;
    platform::Label* m_mileLbl = nullptr;
    platform::View* m_mileLine = nullptr;
    platform::Label* m_cityLbl = nullptr;
    platform::Label* m_pricrL = nullptr;
    QString m_imagePath;
    platform::ImageView* m_carTypeV = nullptr;
};
