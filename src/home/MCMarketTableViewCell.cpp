/*
 * Lays out one car row from its model. The first creatUI call makes the child views through
 * makeViews, and later calls only change their texts, images and frames. The texts are measured
 * before the frames are set, because each line's position follows from the size of the text above
 * or beside it. The badge is handled apart from the rest: it hangs on the cell, is found by its
 * tag, and is made, changed or deleted as the category asks.
 */
#include "home/MCMarketTableViewCell.h"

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
#include "platform/ViewTag.h"

#include <QUrl>

namespace {

const QColor kText(0, 0, 0, 204);
const QColor kDivider(238, 239, 244);
const QColor kPrice(255, 123, 50);
const QString kPlaceholder = QStringLiteral("图片占位图");

platform::Label* label(const QRectF& frame, const QFont& font, const QString& text, QWidget* superView)
{
    return ComponentFactory::labelWithFrame(frame, kText, Qt::AlignLeft | Qt::AlignVCenter, font, text, superView);
}

} // namespace

MCMarketTableViewCell::MCMarketTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
}

QString MCMarketTableViewCell::badgeImageName(const QVariant& cartype)
{
    return CategoryBadge::imageName(cartype);
}

void MCMarketTableViewCell::makeViews()
{
    // The labels get empty frames, since their places depend on the texts that creatUI measures.
    // The photo's frame is final, as are the fonts and the unit's text.
    QWidget* content = contentView();
    const QFont small = platform::Font::system(14);
    m_title = label(QRectF(), platform::Font::system(18), QString(), content);
    m_photo = ComponentFactory::imageViewWithFrame(QRectF(17, 35, 95, 70), QPixmap(), content);
    m_photo->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    m_registration = label(QRectF(), small, QString(), content);
    m_mileage = label(QRectF(), small, QString(), content);
    m_divider = ComponentFactory::viewWithFrame(QRectF(), content);
    m_divider->setBackgroundColor(kDivider);
    m_city = label(QRectF(), small, QString(), content);
    m_price = ComponentFactory::labelWithFrame(QRectF(), kPrice, Qt::AlignLeft | Qt::AlignVCenter,
                                               platform::Font::system(22), QString(), content);
    m_unit = label(QRectF(), small, QStringLiteral("万"), content);
}

void MCMarketTableViewCell::creatUI(const MMMarketListModel& model)
{
    // The title stands for all the views: makeViews makes them together, so once it is set the
    // others exist too.
    if (!m_title)
        makeViews();

    const QSizeF screen = platform::Screen::main().bounds().size();
    const qreal W = screen.width();
    const qreal textWidth = W - 34;
    // The fonts are read back from the labels, so that the measured sizes match the text as drawn.
    const QFont small = m_registration->font();
    const QFont large = m_price->font();

    const QString registration = QStringLiteral("上牌时间：%1").arg(model.licTime());
    const QString mileage = QStringLiteral("%1万公里").arg(model.driverange());
    const qreal h1 = StringAdditions::measureTextSize(registration, small, textWidth).height();
    const QSizeF mileageSize = StringAdditions::measureTextSize(mileage, small, textWidth);
    const QSizeF priceSize = StringAdditions::measureTextSize(model.nowPrice(), large, textWidth);
    const qreal w2 = mileageSize.width();
    const qreal h2 = mileageSize.height();
    // The mileage line starts 10 points below the registration line: with h1 = 17, y2 is 62.
    const qreal y2 = 35 + h1 + 10;

    const auto fill = [](platform::Label* label, const QRectF& frame, const QString& text) {
        label->setText(text);
        label->setGeometry(frame.toRect());
    };
    fill(m_title, QRectF(17, 0, W - 34, 35), model.title());

    const QPixmap placeholder = platform::Image::named(kPlaceholder);
    // Without a path the address stays empty; the base address alone would count as a picture to
    // load.
    const QUrl photo = model.imagePath().isEmpty() ? QUrl() : QUrl(ServerConfig::imageBaseUrl() + model.imagePath());
    // An empty address still goes through the loader: a photo of the row shown before is not to land here.
    platform::ImageLoader::shared().setImage(m_photo, photo, placeholder);

    fill(m_registration, QRectF(122, 35, W - 122, h1), registration);
    fill(m_mileage, QRectF(122, y2, W - 122, h2), mileage);
    // With w2 = 60 the divider stands at x = 187 and the city starts at 192, five points to either
    // side. It reaches 2 points above the mileage text and 3 below.
    m_divider->setGeometry(QRectF(122 + w2 + 5, 35 + h1 + 8, 1, h2 + 5).toRect());
    fill(m_city, QRectF(122 + w2 + 10, y2, W - (122 + w2 + 10), h2), model.city());
    // The frame is just as wide as the price, so the unit can follow 4 points after it.
    fill(m_price, QRectF(QPointF(122, y2 + h2 + 3), priceSize), model.nowPrice());
    // The unit's 10-point box is shorter than its font: centre a taller box on it, so that the text
    // shows whole instead of clipped.
    m_unit->setGeometry(QRectF(122 + priceSize.width() + 4, y2 + h2 + 13.5 + 5 - 10, 50, 20).toRect());

    const QString badge = badgeImageName(model.cartype());
    auto* badgeView = qobject_cast<platform::ImageView*>(platform::viewWithTag(this, kBadgeTag));
    if (badge.isEmpty()) {
        // Deleting a null pointer does nothing, so a row that had no badge needs no check.
        delete badgeView;
    } else if (badgeView) {
        badgeView->setImage(platform::Image::named(badge));
    } else {
        // The right edge falls at W - 59.5 + 42.5 = W - 17, in line with the title's.
        badgeView = ComponentFactory::imageViewWithFrame(QRectF(W - 59.5, 83.5, 42.5, 25),
                                                         platform::Image::named(badge), this);
        platform::setTag(badgeView, kBadgeTag);
    }
}
