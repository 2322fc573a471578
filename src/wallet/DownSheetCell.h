#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class Label;
class View;
} // namespace platform

// A row of the account sheet: the account text in a rounded, outlined box; the sheet's last row
// ("取消") is filled orange, the one before it ("使用新卡") has orange text.
class DownSheetCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    enum class Look { Plain, OrangeText, OrangeFill };

    explicit DownSheetCell(qreal width);

    void setData(const QString& text, Look look);
    platform::Label* infoLabel() const { return InfoLabel; }

private:
    platform::View* box = nullptr;
    platform::Label* InfoLabel = nullptr;
};
