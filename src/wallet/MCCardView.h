#pragma once

#include "platform/View.h"

class MMCardModel;

// The face of a bank card in the card list, 287.5 × 103.5: the bank and the card type on the
// coloured band, the masked number below.
class MCCardView : public platform::View
{
    Q_OBJECT

public:
    static constexpr qreal kWidth = 287.5;
    static constexpr qreal kHeight = 103.5;

    explicit MCCardView(QWidget* parent = nullptr);

    void creatUI(const MMCardModel& model);
};
