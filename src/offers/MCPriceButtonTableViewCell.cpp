/*
 * Lays out two offer buttons side by side above a separator strip and switches both together. The
 * buttons are null until creatUI has run, so it must come before setButtonStateEnable and before
 * taps are bound.
 */
#include "offers/MCPriceButtonTableViewCell.h"

#include "offers/OfferStyle.h"
#include "platform/Button.h"
#include "platform/View.h"

MCPriceButtonTableViewCell::MCPriceButtonTableViewCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, QString(), parent)
{
    setSelectionStyle(SelectionStyle::None);
}

void MCPriceButtonTableViewCell::creatUI()
{
    const qreal W = OfferStyle::screenWidth();
    const bool tall = OfferStyle::isTall();
    // Centres the 26-high buttons above the strip: 14.5 + 26 + 14.5 = 55 on a tall screen, 9.5 +
    // 26 + 9.5 = 45 otherwise.
    const qreal y = tall ? 14.5 : 9.5;
    QWidget* content = contentView();
    platform::View::fillBackground(content, Qt::white);
    m_acceptPriceButton = OfferStyle::offerButton(QRectF(W - 97, y, 70, 26), QStringLiteral("接受报价"), content);
    m_cutPriceButton = OfferStyle::offerButton(QRectF(W - 198, y, 70, 26), QStringLiteral("我要议价"), content);
    OfferStyle::line(QRectF(0, tall ? 55 : 45, W, 18), content);
}

void MCPriceButtonTableViewCell::setButtonStateEnable(bool enabled)
{
    OfferStyle::setOfferButtonEnabled(m_acceptPriceButton, enabled);
    OfferStyle::setOfferButtonEnabled(m_cutPriceButton, enabled);
}
