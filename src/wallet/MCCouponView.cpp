#include "wallet/MCCouponView.h"

#include "common/ComponentFactory.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "wallet/MMCouponModel.h"

MCCouponView::MCCouponView(QWidget* parent)
    : platform::View(parent)
{
}

void MCCouponView::creatUI(const MMCouponModel& model, const QString& type)
{
    const qreal width = platform::Screen::main().width();
    const bool usable = type == QLatin1String("0");
    platform::View::fillBackground(this, QColor(238, 239, 244));
    platform::View::fillBackground(ComponentFactory::viewWithFrame(QRectF(0, 0, width, 133), this), Qt::white);
    auto* ticket = ComponentFactory::imageViewWithFrame(
        QRectF((width - 320) / 2, 10, 320, 123),
        platform::Image::named(usable ? QStringLiteral("优惠券背景") : QStringLiteral("过期优惠券背景"),
                               QSizeF(320, 123)),
        this);

    const QColor grey = QColor::fromRgbF(0.6, 0.6, 0.6, 0.8);
    const QColor orange = usable ? QColor(255, 161, 10) : grey;
    const QColor black = usable ? QColor(Qt::black) : grey;
    const QColor red = usable ? QColor(Qt::red) : grey;
    const auto label = [ticket](const QRectF& frame, qreal size, const QColor& colour, const QString& text,
                                Qt::Alignment alignment = Qt::AlignLeft) {
        ComponentFactory::labelWithFrame(frame, colour, alignment | Qt::AlignVCenter, platform::Font::system(size),
                                         text, ticket);
    };
    label(QRectF(15, 56, 20, 12), 12, orange, QStringLiteral("￥"));
    label(QRectF(30, 45, 100, 30), 30, orange, model.price);
    label(QRectF(135, 23.5, 185, 14), 14, black, model.couponTitile);
    label(QRectF(135, 47.5, 185, 14), 12, grey, model.limPlatform);
    label(QRectF(135, 62.5, 185, 14), 12, grey, model.limPay);
    label(QRectF(15, 91, 320, 33), 14, red,
          usable ? QStringLiteral("还有%1天过期").arg(model.effectiveTime) : QStringLiteral("已过期"));
    label(QRectF(0, 91, 303, 33), 14, black, QStringLiteral("有效期至：%1").arg(model.deadLine), Qt::AlignRight);
}
