/*
 * Draws the card of one recommended car at the screen's width, stacking measured text heights on
 * fixed offsets. The views are built on the first draw and then refilled and moved for each
 * recommendation, so every draw must overwrite what the last one left. heightFor repeats the
 * measuring without any views, which lets a list size a row beforehand; its sum and the one
 * creatUIT returns must stay equal.
 */
#include "buy/MCRecommendView.h"

#include "common/CategoryBadge.h"
#include "common/ComponentFactory.h"
#include "common/StringAdditions.h"
#include "net/ServerConfig.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"

#include <QFontMetricsF>
#include <QUrl>

namespace {

const QColor kGrey(153, 153, 153, 204);
const QColor kLine(238, 239, 244);
const QColor kBlue(3, 180, 242);
const QColor kPrice(255, 123, 50);

// Measuring and drawing both take their text from here, so the height always belongs to the text
// shown.
QString licenceText(const MMBuyCarRecommend& recommend)
{
    return QStringLiteral("上牌时间：%1").arg(recommend.licenseTime());
}

QString mileageText(const MMBuyCarRecommend& recommend)
{
    return QStringLiteral("%1万公里").arg(recommend.driverange());
}

platform::Label* label(const QRectF& frame, const QColor& color, const QFont& font, const QString& text,
                       QWidget* superView, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    return ComponentFactory::labelWithFrame(frame, color, alignment, font, text, superView);
}

} // namespace

MCRecommendView::MCRecommendView(QWidget* parent)
    : platform::View(parent)
{
}

double MCRecommendView::heightFor(const MMBuyCarRecommend& recommend)
{
    const qreal W = platform::Screen::main().width();
    const QFont font = platform::Font::system(14);
    const qreal a = StringAdditions::measureTextSize(licenceText(recommend), font, W - 34).height();
    const qreal b = StringAdditions::measureTextSize(mileageText(recommend), font, W - 34).height();
    // The unit label ends at a + b + 97.5, and 10 more are left below it. With both texts 17 high
    // the card is 141.5 high.
    return a + b + 107.5;
}

void MCRecommendView::build()
{
    const qreal W = platform::Screen::main().width();
    const QFont font = platform::Font::system(14);
    setBackgroundColor(Qt::white);
    m_dealerLabel = label(QRectF(17, 0, W, 29), kBlue, font, QString(), this);
    m_dateLabel = label(QRectF(0, 0, W - 17, 29), kGrey, font, QString(), this, Qt::AlignRight | Qt::AlignVCenter);
    ComponentFactory::viewWithFrame(QRectF(0, 28, W, 1), this)->setBackgroundColor(kLine);
    m_titleLabel = label(QRectF(17, 29, W - 34, 35), Qt::black, platform::Font::system(18), QString(), this);
    m_picture = ComponentFactory::imageViewWithFrame(QRectF(17, 64, 95, 70), QPixmap(), this);
    m_picture->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    // Labels with an empty frame depend on text sizes and get their place in creatUIT.
    m_licenceLabel = label(QRectF(), Qt::black, font, QString(), this);
    m_mileageLabel = label(QRectF(), Qt::black, font, QString(), this);
    m_mileageLine = ComponentFactory::viewWithFrame(QRectF(), this);
    m_mileageLine->setBackgroundColor(kLine);
    m_priceLabel = label(QRectF(), kPrice, platform::Font::system(20), QString(), this);
    m_unitLabel = label(QRectF(), Qt::black, font, QStringLiteral("元"), this, Qt::AlignLeft | Qt::AlignBottom);
    // The badge ends 17 before the right edge: W - 59.5 plus its width of 42.5 is W - 17.
    m_badge = ComponentFactory::imageViewWithFrame(QRectF(W - 59.5, 83.5, 42.5, 25), QPixmap(), this);
}

double MCRecommendView::creatUIT(const MMBuyCarRecommend& recommend)
{
    // build makes all views together, so one label tells whether it has run.
    if (!m_dealerLabel)
        build();
    const qreal W = platform::Screen::main().width();
    const QFont font = platform::Font::system(14);

    // A long dealer name gives way to the date.
    const qreal date = StringAdditions::measureTextSize(recommend.dateString(), font, W).width();
    // The 44 are the margins of 17 on both sides and a gap of 10. At W = 375 and a date 75 wide
    // the name gets 256 and ends at 273, and the date starts at 283.
    m_dealerLabel->setText(QFontMetricsF(font).elidedText(recommend.businessName(), Qt::ElideRight, W - 44 - date));
    m_dateLabel->setText(recommend.dateString());
    m_titleLabel->setText(recommend.title());

    // The same path with a picture in place is left alone, so a redraw does not fall back to the
    // placeholder. A new path shows the placeholder first, or a reused card would keep the
    // previous car's picture; with an empty path the placeholder stays.
    if (recommend.imagePath() != m_imagePath || m_picture->image().isNull()) {
        m_imagePath = recommend.imagePath();
        m_picture->setImage(platform::Image::named(QStringLiteral("图片占位图")));
        if (!m_imagePath.isEmpty())
            platform::ImageLoader::shared().setImage(m_picture, QUrl(ServerConfig::imageBaseUrl() + m_imagePath),
                                                     m_picture->image());
    }

    const QString licence = licenceText(recommend);
    const qreal a = StringAdditions::measureTextSize(licence, font, W - 34).height();
    m_licenceLabel->setGeometry(QRectF(122, 64, W - 122, a).toRect());
    m_licenceLabel->setText(licence);
    const QString mileage = mileageText(recommend);
    const QSizeF m = StringAdditions::measureTextSize(mileage, font, W - 34);
    const qreal b = m.height();
    m_mileageLabel->setGeometry(QRectF(122, a + 74, W - 122, b).toRect());
    m_mileageLabel->setText(mileage);
    // The divider stands 5 to the right of the mileage text, starting 2 above it and ending 3
    // below.
    m_mileageLine->setGeometry(QRectF(127 + m.width(), a + 72, 1, b + 5).toRect());

    const QSizeF price = StringAdditions::measureTextSize(recommend.nowPrice(), platform::Font::system(20), W - 34);
    // The price starts 5 under the mileage text, and the unit follows 4 after the price's measured
    // width, so both move with the texts.
    m_priceLabel->setGeometry(QRectF(QPointF(122, a + b + 79), price).toRect());
    m_priceLabel->setText(recommend.nowPrice());
    // Its bottom where the card ends, less 10; tall enough for the glyph.
    m_unitLabel->setGeometry(QRectF(126 + price.width(), a + b + 81.5, 50, 16).toRect());

    const QString badge = CategoryBadge::imageName(recommend.carType());
    // A car type without a badge clears and hides the view, since a reused card may still hold the
    // badge of another car.
    m_badge->setImage(badge.isEmpty() ? QPixmap() : platform::Image::named(badge));
    m_badge->setVisible(!badge.isEmpty());
    return a + b + 107.5;
}
