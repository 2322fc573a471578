#pragma once

#include "sell/MCSaleCarListTableViewCell.h"

#include <QString>

#include <memory>

class MMSaleCarCellModel;

namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform

// The sale order at the top of the offer screens: the car, its photo, registration, mileage and city,
// and one state line with the time left before the deadline of the order's state or the state's text.
// It has no timer: its screen draws it again, or refreshes it, every second. Built once; creatCell
// draws the order into the views it made.
class MCPiceDetialForCarTableViewCell : public MCSaleCarListTableViewCell
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 112;
    static const QString kReuseIdentifier;

    explicit MCPiceDetialForCarTableViewCell(QWidget* parent = nullptr);

    void creatCell(std::shared_ptr<MMSaleCarCellModel> model);
    // Draws the state line again; an open order whose time ran out becomes "1" in the record.
    void refreshState(const std::shared_ptr<MMSaleCarCellModel>& model);
    // Whether time is left before the deadline; when it is, the state line shows the time left (or the
    // text of a state that no longer counts down).
    bool dateFaildwightModel(const MMSaleCarCellModel& model);

    platform::Label* stateL() const { return m_stateL; }
    void setStateL(platform::Label* label) { m_stateL = label; }
    platform::View* view() const { return m_view; }
    // The whitish panel over a closed order; hidden otherwise.
    platform::View* panel() const { return m_panel; }

private:
    QString dateString;
    qint64 passDays = 0;
    platform::View* m_view = nullptr;
    platform::Label* m_vehicleL = nullptr;
    platform::ImageView* m_photo = nullptr;
    platform::Label* m_licenceL = nullptr;
    platform::Label* m_mileageL = nullptr;
    platform::Label* m_cityL = nullptr;
    platform::Label* m_stateL = nullptr;
    platform::View* m_panel = nullptr;
};
