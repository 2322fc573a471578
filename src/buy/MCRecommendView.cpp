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
    return a + b + 107.5;
}

double MCRecommendView::creatUIT(const MMBuyCarRecommend& recommend)
{
    const qreal W = platform::Screen::main().width();
    const QFont font = platform::Font::system(14);
    setBackgroundColor(Qt::white);

    // A long dealer name gives way to the date.
    const qreal date = StringAdditions::measureTextSize(recommend.dateString(), font, W).width();
    const QString dealer = QFontMetricsF(font).elidedText(recommend.businessName(), Qt::ElideRight, W - 44 - date);
    label(QRectF(17, 0, W, 29), kBlue, font, dealer, this);
    label(QRectF(0, 0, W - 17, 29), kGrey, font, recommend.dateString(), this, Qt::AlignRight | Qt::AlignVCenter);
    ComponentFactory::viewWithFrame(QRectF(0, 28, W, 1), this)->setBackgroundColor(kLine);
    label(QRectF(17, 29, W - 34, 35), Qt::black, platform::Font::system(18), recommend.title(), this);

    platform::ImageView* picture = ComponentFactory::imageViewWithFrame(
        QRectF(17, 64, 95, 70), platform::Image::named(QStringLiteral("图片占位图")), this);
    picture->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    if (!recommend.imagePath().isEmpty())
        platform::ImageLoader::shared().setImage(picture, QUrl(ServerConfig::imageBaseUrl() + recommend.imagePath()),
                                                 picture->image());

    const QString licence = licenceText(recommend);
    const qreal a = StringAdditions::measureTextSize(licence, font, W - 34).height();
    label(QRectF(122, 64, W - 122, a), Qt::black, font, licence, this);
    const QString mileage = mileageText(recommend);
    const QSizeF m = StringAdditions::measureTextSize(mileage, font, W - 34);
    const qreal b = m.height();
    label(QRectF(122, a + 74, W - 122, b), Qt::black, font, mileage, this);
    ComponentFactory::viewWithFrame(QRectF(127 + m.width(), a + 72, 1, b + 5), this)->setBackgroundColor(kLine);

    const QFont priceFont = platform::Font::system(20);
    const QSizeF price = StringAdditions::measureTextSize(recommend.nowPrice(), priceFont, W - 34);
    label(QRectF(QPointF(122, a + b + 79), price), kPrice, priceFont, recommend.nowPrice(), this);
    // Its bottom where the card ends, less 10; tall enough for the glyph.
    label(QRectF(126 + price.width(), a + b + 81.5, 50, 16), Qt::black, font, QStringLiteral("元"), this,
          Qt::AlignLeft | Qt::AlignBottom);

    const QString badge = CategoryBadge::imageName(recommend.carType());
    if (!badge.isEmpty())
        ComponentFactory::imageViewWithFrame(QRectF(W - 59.5, 83.5, 42.5, 25), platform::Image::named(badge), this);
    return a + b + 107.5;
}
