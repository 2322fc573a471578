/*
 * Draws a bank card as a background picture with three text labels over it, filled from one
 * MMCardModel. creatUI makes new children on each call, so it is meant to run once for a view.
 */
#include "wallet/MCCardView.h"

#include "common/ComponentFactory.h"
#include "common/StringAdditions.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Screen.h"
#include "wallet/MMCardModel.h"

MCCardView::MCCardView(QWidget* parent)
    : platform::View(parent)
{
    // int() drops the half points: the widget is 287 × 103, while its children are laid out on
    // 287.5 × 103.5.
    resize(int(kWidth), int(kHeight));
}

void MCCardView::creatUI(const MMCardModel& model)
{
    ComponentFactory::imageViewWithFrame(QRectF(0, 0, kWidth, kHeight),
                                         platform::Image::named(QStringLiteral("银行卡背景"), QSizeF(kWidth, kHeight)),
                                         this);
    const QFont font = platform::Font::system(18);
    // Measured first because the card type follows the name: a name 60 wide puts the type at 20 +
    // 60 + 14 = 94.
    const qreal nameWidth =
        StringAdditions::measureTextSize(model.bankName, font, platform::Screen::main().width() - 17).width();
    ComponentFactory::labelWithFrame(QRectF(20, 0, nameWidth, 45), Qt::white, Qt::AlignLeft | Qt::AlignVCenter, font,
                                     model.bankName, this);
    ComponentFactory::labelWithFrame(QRectF(20 + nameWidth + 14, 0, 100, 45), Qt::white,
                                     Qt::AlignLeft | Qt::AlignVCenter, font, model.cardType, this);
    ComponentFactory::labelWithFrame(QRectF(0, 45, kWidth, 59), Qt::black, Qt::AlignCenter, font,
                                     QStringLiteral("**** **** **** %1").arg(model.lastFour()), this);
}
