#pragma once

#include "cardetail/MCSameCarResorceFrame.h"
#include "platform/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class TableView;
class View;
} // namespace platform

// A similar car in the detail page's overview: dealer and listing day over a line, the title, the
// photo, registration date, mileage and city, price and the category badge, each on the frame its
// layout gives.
class MCRecerveRecordesCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static const QString kReuseIdentifier; // "FamilyGroupCell"

    explicit MCRecerveRecordesCell(Style style = Style::Default, const QString& reuseIdentifier = kReuseIdentifier,
                                   QWidget* parent = nullptr);

    // A queued row of the table, or a new one.
    static MCRecerveRecordesCell* tgViewWithTableView(platform::TableView* tableView);

    const MCSameCarResorceFrame& SameCarResorceModel() const { return m_frame; }
    void setSameCarResorceModel(const MCSameCarResorceFrame& frame);

    platform::Label* bussinessName = nullptr;
    platform::Label* timeLbl = nullptr;
    platform::View* lineV = nullptr;
    platform::Label* title = nullptr;
    platform::ImageView* imageV = nullptr;
    platform::Label* shangpaiLbl = nullptr;
    platform::Label* mileLbl = nullptr;
    platform::Label* pricrL = nullptr;
    platform::ImageView* carTypeV = nullptr;

private:
    MCSameCarResorceFrame m_frame;
};
