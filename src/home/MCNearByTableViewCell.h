#pragma once

#include "platform/TableViewCell.h"

// The home list's "附近车源" row: a caption over the map picture. The home screen handles its tap.
class MCNearByTableViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 134;

    explicit MCNearByTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                   QWidget* parent = nullptr);

    void creatUI();
};
