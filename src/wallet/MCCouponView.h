#pragma once

#include "platform/View.h"

class MMCouponModel;

namespace platform {
class ImageView;
class Label;
} // namespace platform

// A coupon drawn as a ticket; the expired list draws it grey. Built once; creatUI draws each coupon a
// list hands it.
class MCCouponView : public platform::View
{
    Q_OBJECT

public:
    explicit MCCouponView(QWidget* parent = nullptr);

    void creatUI(const MMCouponModel& model, const QString& type);

private:
    void build();

    platform::ImageView* m_ticket = nullptr;
    platform::Label* m_yuanLabel = nullptr;
    platform::Label* m_priceLabel = nullptr;
    platform::Label* m_titleLabel = nullptr;
    platform::Label* m_platformLabel = nullptr;
    platform::Label* m_payLabel = nullptr;
    platform::Label* m_leftLabel = nullptr;
    platform::Label* m_deadlineLabel = nullptr;
};
