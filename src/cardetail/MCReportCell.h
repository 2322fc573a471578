#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

// A row of the inspection report: number, item name and result columns with the mark at the
// result's right, or a title across the row. The page fills it by the row's kind.
class MCReportCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    // Report rows are built anew for every request, so they carry no reuse identifier.
    explicit MCReportCell(Style style = Style::Default, const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    platform::Label* lable1 = nullptr; // number column
    platform::Label* lable2 = nullptr; // name column
    platform::Label* lable3 = nullptr; // result column
    platform::Label* lable4 = nullptr; // title rows
    platform::ImageView* imageV = nullptr;
};
