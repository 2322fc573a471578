/*
 * Shows one offer as a picture, a summary and a separator strip, filled through the header's
 * templates, which reduce different offer records to the four strings build takes.
 */
#include "offers/MCPriceForBusinessTableViewCell.h"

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
    OfferStyle::offerSummary(time, businessName, price, content);
    // Starts where the picture's lower margin ends: 17 + 48 + 17 = 82.
    OfferStyle::line(QRectF(0, 82, W, 18), content);
}
