/*
 * Draws one coupon as a ticket picture with labels on it. The first creatUI calls build to make
 * the widgets; later calls only give them new pictures, colours and texts. A table row can
 * therefore be reused for another coupon, as long as creatUI sets everything that differs between
 * coupons.
 */
#include "wallet/MCCouponView.h"

#include "common/ComponentFactory.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "wallet/MMCouponModel.h"

MCCouponView::MCCouponView(QWidget* parent)
    : platform::View(parent)
{
}

void MCCouponView::build()
{
    const qreal width = platform::Screen::main().width();
    platform::View::fillBackground(this, QColor(238, 239, 244));
    platform::View::fillBackground(ComponentFactory::viewWithFrame(QRectF(0, 0, width, 133), this), Qt::white);
    // Centred at its fixed width: on a screen 375 wide it starts at (375 - 320) / 2 = 27.5. It
    // ends at 10 + 123 = 133, level with the white area behind it.
    m_ticket = ComponentFactory::imageViewWithFrame(QRectF((width - 320) / 2, 10, 320, 123), QPixmap(), this);
    // The labels are children of the ticket, so their frames count from its corner, not from the
    // view's.
    const auto label = [this](const QRectF& frame, qreal size, Qt::Alignment alignment = Qt::AlignLeft) {
        return ComponentFactory::labelWithFrame(frame, QColor(), alignment | Qt::AlignVCenter,
                                                platform::Font::system(size), QString(), m_ticket);
    };
    m_yuanLabel = label(QRectF(15, 56, 20, 12), 12);
    m_yuanLabel->setText(QStringLiteral("￥"));
    m_priceLabel = label(QRectF(30, 45, 100, 30), 30);
    m_titleLabel = label(QRectF(135, 23.5, 185, 14), 14);
    m_platformLabel = label(QRectF(135, 47.5, 185, 14), 12);
    m_payLabel = label(QRectF(135, 62.5, 185, 14), 12);
    m_leftLabel = label(QRectF(15, 91, 320, 33), 14);
    m_deadlineLabel = label(QRectF(0, 91, 303, 33), 14, Qt::AlignRight);
}

void MCCouponView::creatUI(const MMCouponModel& model, const QString& type)
{
    // m_ticket doubles as the mark that build has run.
    if (!m_ticket)
        build();
    // "0" means usable; any other type is drawn as expired.
    const bool usable = type == QLatin1String("0");
    m_ticket->setImage(platform::Image::named(usable ? QStringLiteral("优惠券背景") : QStringLiteral("过期优惠券背景"),
                                              QSizeF(320, 123)));

    const QColor grey = QColor::fromRgbF(0.6, 0.6, 0.6, 0.8);
    const QColor orange = usable ? QColor(255, 161, 10) : grey;
    const QColor black = usable ? QColor(Qt::black) : grey;
    const QColor red = usable ? QColor(Qt::red) : grey;
    const auto show = [](platform::Label* label, const QColor& colour, const QString& text) {
        label->setTextColor(colour);
        label->setText(text);
    };
    // Only the colour changes here, as the sign's text was set in build.
    m_yuanLabel->setTextColor(orange);
    show(m_priceLabel, orange, model.price);
    show(m_titleLabel, black, model.couponTitile);
    show(m_platformLabel, grey, model.limPlatform);
    show(m_payLabel, grey, model.limPay);
    show(m_leftLabel, red, usable ? QStringLiteral("还有%1天过期").arg(model.effectiveTime) : QStringLiteral("已过期"));
    show(m_deadlineLabel, black, QStringLiteral("有效期至：%1").arg(model.deadLine));
}
