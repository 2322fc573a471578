#pragma once

#include "platform/View.h"

class MMCouponModel;

// A coupon drawn as a ticket; the expired list draws it grey.
class MCCouponView : public platform::View
{
    Q_OBJECT

public:
    explicit MCCouponView(QWidget* parent = nullptr);

    void creatUI(const MMCouponModel& model, const QString& type);
};
