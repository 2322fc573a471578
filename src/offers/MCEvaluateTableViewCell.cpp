/*
 * Draws the rating row: a caption, a bottom line and five star pictures, filled from the left up
 * to the grade. creatUI adds its views without removing earlier ones, so it is meant to run once
 * per cell.
 */
#include "offers/MCEvaluateTableViewCell.h"

#include "common/ComponentFactory.h"
#include "net/ReplyJudgement.h"
#include "offers/OfferStyle.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

#include <algorithm>

MCEvaluateTableViewCell::MCEvaluateTableViewCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, QString(), parent)
{
    setSelectionStyle(SelectionStyle::None);
}

void MCEvaluateTableViewCell::creatUI(const QString& grade)
{
    const qreal W = OfferStyle::screenWidth();
    const bool tall = OfferStyle::isTall();
    const qreal height = tall ? 55 : 45;
    QWidget* content = contentView();
    platform::View::fillBackground(content, Qt::white);
    OfferStyle::line(QRectF(0, height - 1, W, 1), content);
    OfferStyle::label(QRectF(17, 0, W - 17, height), Qt::black, 16, QStringLiteral("您对报价的满意度"), content);
    // Clamped while still 64 bits wide, so a huge number cannot wrap when narrowed to int: 3 stays
    // 3, 7 becomes 5 and -1 becomes 0.
    m_filled = int(std::clamp<qint64>(ReplyJudgement::integerValue(grade), 0, 5));
    for (int i = 0; i < 5; ++i) {
        platform::ImageView* star = ComponentFactory::imageViewWithFrame(
            QRectF(W - 164.5 + 31.5 * i, tall ? 17.25 : 12.25, 21.5, 20.5),
            platform::Image::named(i < m_filled ? QStringLiteral("1星") : QStringLiteral("无星")), content);
        platform::setTag(star, kFirstStarTag + i);
    }
}
