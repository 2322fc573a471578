/*
 * Builds the three entry tiles of the home list and reports taps on them through the viewString
 * property. creatUI makes each tile with makeTile, adds its texts, then lets clearTexts fit the
 * picture beside them and attaches a tap recogniser. A tap reaches viewAction, which turns the
 * tile's tag into an index and publishes it with setViewString.
 */
#include "home/MCFunctionTableViewCell.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/StringAdditions.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

#include <QPalette>

namespace {

// The widest a title or subtitle is measured at.
constexpr qreal kTitleWidth = 140;

// A white tile that takes taps, with a picture in its bottom right corner.
platform::View* makeTile(const QRectF& frame, int tag, const QString& image, const QSizeF& imageSize, qreal right,
                         qreal bottom, QWidget* superView)
{
    platform::View* tile = ComponentFactory::viewWithFrame(frame, superView);
    tile->setBackgroundColor(Qt::white);
    platform::setTag(tile, tag);
    // Placed from the lower right corner: in a 199 x 121 tile, an 87.5 x 71.5 picture with margins
    // 14 and 12 starts at x = 97.5, y = 37.5.
    const QRectF imageFrame(frame.width() - right - imageSize.width(), frame.height() - bottom - imageSize.height(),
                            imageSize.width(), imageSize.height());
    platform::ImageView* picture = ComponentFactory::imageViewWithFrame(imageFrame,
                                                                        platform::Image::named(image, imageSize), tile);
    picture->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    return tile;
}

// On a narrow screen a tile's picture would reach under its texts: it narrows from the left,
// keeping its right and bottom edges, to start clear of the texts beside it.
void clearTexts(QWidget* tile)
{
    // Expects a tile from makeTile, whose picture is a direct child; the result is used without a
    // test.
    auto* picture = tile->findChild<platform::ImageView*>(QString(), Qt::FindDirectChildrenOnly);
    QRect frame = picture->geometry();
    int left = frame.left();
    // Only labels that share some height with the picture push it. One whose right edge is at 110
    // moves a picture starting at 97 to 116, leaving a small gap.
    for (const auto* text : tile->findChildren<platform::Label*>(QString(), Qt::FindDirectChildrenOnly))
        if (text->y() <= frame.bottom() && text->geometry().bottom() >= frame.top())
            left = qMax(left, text->geometry().right() + 6);
    // Texts reaching past the picture's right edge would turn the rectangle inside out; the limit
    // leaves it one pixel wide instead.
    frame.setLeft(qMin(left, frame.right()));
    picture->setGeometry(frame);
}

} // namespace

MCFunctionTableViewCell::MCFunctionTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
}

void MCFunctionTableViewCell::setViewString(const QString& viewString)
{
    m_viewString = viewString;
    // Emitted even when the value is unchanged, since a second tap on the same tile must be heard
    // too.
    emit viewStringChanged(m_viewString);
}

void MCFunctionTableViewCell::creatUI()
{
    // This emits the signal as well, so a listener attached before creatUI receives the default
    // value.
    setViewString(MCStateDefault);
    const qreal w = platform::Screen::main().width();
    QWidget* content = contentView();
    platform::View::fillBackground(content, QColor(238, 239, 244));

    m_buyCarView = makeTile(QRectF(0, 0, w / 2 - 1, kHeight), kBuyTag, QStringLiteral("我要买车"), QSizeF(87.5, 71.5),
                            14, 12, content);
    // The subtitle hangs from the measured bottom of the title, so it moves down with a taller
    // font.
    const qreal titleBottom = addTitle(m_buyCarView, QStringLiteral("我要买车"), QPointF(23, 16));
    const QString subtitle = QStringLiteral("（我要求购）");
    const QFont subtitleFont = platform::Font::system(12);
    ComponentFactory::labelWithFrame(
        QRectF(QPointF(15, titleBottom + 5), StringAdditions::measureTextSize(subtitle, subtitleFont, kTitleWidth)),
        QColor(153, 153, 153, 204), Qt::AlignLeft | Qt::AlignVCenter, subtitleFont, subtitle, m_buyCarView);

    m_estimateView = makeTile(QRectF(w / 2, 0, w / 2, 60), kEstimateTag, QStringLiteral("车辆评估"), QSizeF(38, 41.5),
                              36, 9, content);
    addTitle(m_estimateView, QStringLiteral("车辆评估"), QPointF(23, 14));

    // The two right-hand tiles are 60 high with a gap of 1 between them, together 121, the same as
    // kHeight. The left tile stops 1 short of the middle for the same thin line of background.
    m_saleCarView = makeTile(QRectF(w / 2, 61, w / 2, 60), kSaleTag, QStringLiteral("我要卖车"), QSizeF(81, 38.5), 18,
                             10, content);
    addTitle(m_saleCarView, QStringLiteral("我要卖车"), QPointF(23, 14));

    for (QWidget* tile : {m_buyCarView, m_estimateView, m_saleCarView}) {
        // Has to come after the labels have been added, because it measures against them.
        clearTexts(tile);
        new platform::TapGestureRecognizer(tile, [this, tile](platform::TapGestureRecognizer*) { viewAction(tile); });
    }
}

qreal MCFunctionTableViewCell::addTitle(QWidget* tile, const QString& title, const QPointF& origin)
{
    const QFont font = platform::Font::system(16);
    const QSizeF size = StringAdditions::measureTextSize(title, font, kTitleWidth);
    ComponentFactory::labelWithFrame(QRectF(origin, size), Qt::black, Qt::AlignLeft | Qt::AlignVCenter, font, title,
                                     tile);
    // The lower edge in the tile's coordinates, from which further text can be placed.
    return origin.y() + size.height();
}

void MCFunctionTableViewCell::viewAction(QWidget* tile)
{
    // Relies on the tags being consecutive from kBuyTag: the sale tile gives 2102 - 2100 = "2".
    setViewString(QString::number(platform::tag(tile) - kBuyTag));
}
