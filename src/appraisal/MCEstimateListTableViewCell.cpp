/*
 * Draws one past appraisal as a list row: a strip with the time, then a white body with name,
 * picture, dates, mileage, city and price. Everything hangs under one content view, so refilling a
 * reused cell means deleting that view and building a new one. Positions in the right column
 * depend on measured texts, with limits that keep them within the row's fixed height and the right
 * margin.
 */
#include "appraisal/MCEstimateListTableViewCell.h"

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
const QColor kBand(238, 239, 244);
const QColor kOrange(255, 123, 50);
// Sets the body's height and also the lowest place the price may take, so the two stay in step.
constexpr qreal kBodyHeight = 112.5;

} // namespace

const QString MCEstimateListTableViewCell::kReuseIdentifier = QStringLiteral("OrderTableViewCell");

MCEstimateListTableViewCell::MCEstimateListTableViewCell(QWidget* parent)
    : platform::TableViewCell(Style::Subtitle, kReuseIdentifier, parent)
{
}

void MCEstimateListTableViewCell::creatCell(const MMEstimateListModel& model)
{
    // A reused row starts over.
    delete m_content;
    const qreal W = platform::Screen::main().width();
    // The texts right of the picture are measured in the room between it and the right margin, so a
    // long value ends in "…" inside the row instead of running past its edge.
    const qreal box = W - 117 - 17;
    const QFont font14 = platform::Font::system(14);
    setBackgroundColor(Qt::white);
    m_content = ComponentFactory::viewWithFrame(QRectF(0, 0, W, kHeight), contentView());
    m_content->setBackgroundColor(kBand);
    // Parent of every piece below. Qt deletes children with their parent, so a piece attached
    // elsewhere would survive the next refill and show old data.
    QWidget* content = m_content;

    platform::View* head = ComponentFactory::viewWithFrame(QRectF(0, 0, W, 37), content);
    head->setBackgroundColor(Qt::white);
    // The 44 point square is centred on the 37 point strip: (37 - 44) / 2 = -3.5.
    platform::ImageView* arrow = ComponentFactory::imageViewWithFrame(
        QRectF(W - 44, -3.5, 44, 44), platform::Image::named(QStringLiteral("展开")), head);
    arrow->setContentMode(platform::ImageView::ContentMode::Center);
    ComponentFactory::labelWithFrame(QRectF(17, 0, W - 34, 37), kGrey, Qt::AlignLeft | Qt::AlignVCenter, font14,
                                     QStringLiteral("评估时间：%1").arg(model.reportTime), head);

    // Starts at 38 under a 37 point strip, which leaves one point of the band colour as a dividing
    // line.
    platform::View* body = ComponentFactory::viewWithFrame(QRectF(0, 38, W, kBodyHeight), content);
    body->setBackgroundColor(Qt::white);
    ComponentFactory::labelWithFrame(QRectF(17, 0, W - 34, 33), Qt::black, Qt::AlignLeft | Qt::AlignVCenter,
                                     platform::Font::system(18), model.carName, body);
    platform::ImageView* photo = ComponentFactory::imageViewWithFrame(QRectF(17, 36, 90, 63.735), QPixmap(), body);
    photo->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    const QPixmap placeholder = platform::Image::named(QStringLiteral("图片占位图"));
    // The placeholder is set in both cases, so a reused row without a picture path does not depend
    // on the loader.
    if (model.imagePath.isEmpty())
        photo->setImage(placeholder);
    else
        platform::ImageLoader::shared().setImage(photo, QUrl(ServerConfig::imageBaseUrl() + model.imagePath),
                                                 placeholder);

    const QString licence = QStringLiteral("上牌时间：%1").arg(model.licTime);
    const QSizeF licenceSize = StringAdditions::measureTextSize(licence, font14, box);
    ComponentFactory::labelWithFrame(QRectF(QPointF(117, 36), licenceSize), Qt::black, Qt::AlignLeft, font14, licence,
                                     body)
        ->setNumberOfLines(0);
    // Follows the measured licence text: with a height of 17 the mileage sits at 36 + 17 + 7 = 60,
    // and a wrapped licence pushes it and the price down.
    const qreal mileageY = 36 + licenceSize.height() + 7;
    const QString mileage = QStringLiteral("%1万公里").arg(model.kilometer);
    const QSizeF mileageSize = StringAdditions::measureTextSize(mileage, font14, box);
    ComponentFactory::labelWithFrame(QRectF(QPointF(117, mileageY), mileageSize), Qt::black, Qt::AlignLeft, font14,
                                     mileage, body);
    ComponentFactory::viewWithFrame(
        QRectF(117 + mileageSize.width() + 7, mileageY + (mileageSize.height() - 12.5) / 2, 1, 12.5), body)
        ->setBackgroundColor(kGrey);
    // The city keeps the mileage's line.
    const qreal cityX = 117 + mileageSize.width() + 17;
    // Natural width or the room left, whichever is smaller. With W = 375 and a mileage 60 wide the
    // city starts at 194 and gets at most 164; the inner qMax keeps the width from going negative
    // after a very long mileage.
    const qreal cityWidth = qMin(QFontMetricsF(font14).horizontalAdvance(model.licCity), qMax<qreal>(0, W - 17 - cityX));
    ComponentFactory::labelWithFrame(QRectF(cityX, mileageY, cityWidth, mileageSize.height()), Qt::black, Qt::AlignLeft,
                                     font14, model.licCity, body);
    const QFont font20 = platform::Font::system(20);
    const QFontMetricsF priceMetrics(font20);
    // 4 below the mileage line, but never past the body's bottom: the font's tall lines would put the
    // price on the row's lower edge.
    const qreal priceY = qMin(mileageY + mileageSize.height() + 4, kBodyHeight - priceMetrics.height());
    const QString unit = QStringLiteral("万元");
    const qreal unitWidth = StringAdditions::measureTextSize(unit, font14, box).width();
    // The price keeps one line and leaves room for its unit.
    const qreal priceWidth = qMin(priceMetrics.horizontalAdvance(model.price), box - unitWidth);
    ComponentFactory::labelWithFrame(QRectF(117, priceY, priceWidth, priceMetrics.height()), kOrange, Qt::AlignLeft,
                                     font20, model.price, body);
    // Starts where the price's frame ends, so it follows the price's width, and sits 5 lower to
    // suit the smaller font.
    ComponentFactory::labelWithFrame(QRectF(117 + priceWidth, priceY + 5, 100, mileageSize.height()), kGrey,
                                     Qt::AlignLeft, font14, unit, body);

    ComponentFactory::viewWithFrame(QRectF(0, 148.5, W, 14), content)->setBackgroundColor(kBand);
}
