#include "offers/MCPriceForBusinessTableViewCell.h"

#include "common/StringAdditions.h"
#include "platform/Font.h"
#include "platform/View.h"

MCPriceForBusinessTableViewCell::MCPriceForBusinessTableViewCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, QString(), parent)
{
    setSelectionStyle(SelectionStyle::None);
}

void MCPriceForBusinessTableViewCell::build(const QString& imagePath, const QString& time, const QString& businessName,
                                            const QString& price)
{
    const qreal W = OfferStyle::screenWidth();
    QWidget* content = contentView();
    platform::View::fillBackground(content, Qt::white);
    OfferStyle::dealerPicture(QRectF(17, 17, 48, 48), imagePath, content);
    const QFont font = platform::Font::system(16);
    const QSizeF timeSize = StringAdditions::measureTextSize(time, font, W - 80);
    OfferStyle::label(QRectF(QPointF(80, 20), timeSize), Qt::black, 16, time, content);
    const QSizeF nameSize = StringAdditions::measureTextSize(businessName, font, W - 160);
    OfferStyle::label(QRectF(QPointF(80, 20 + timeSize.height() + 10), nameSize), Qt::black, 16, businessName, content);
    const QString priceText = QStringLiteral("%1万").arg(price);
    const QSizeF priceSize = StringAdditions::measureTextSize(priceText, platform::Font::system(20), W);
    OfferStyle::label(
        QRectF(W - 44 - priceSize.width(), (82 - priceSize.height()) / 2, priceSize.width(), priceSize.height()),
        OfferStyle::orange(), 16, priceText, content, Qt::AlignRight | Qt::AlignVCenter);
    OfferStyle::line(QRectF(0, 82, W, 18), content);
}
