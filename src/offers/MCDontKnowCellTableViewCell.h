#pragma once

#include "offers/MCYouKonwTableViewCell.h"

// The accept-price rules, laid out as the one-price rules.
class MCDontKnowCellTableViewCell : public MCYouKonwTableViewCell
{
    Q_OBJECT

public:
    explicit MCDontKnowCellTableViewCell(QWidget* parent = nullptr);

    qreal creatUI() override;
};
