/*
 * Provides the colours, screen measures and small views that offer screens draw with. Some
 * functions make new views on each call: label, line, offerButton and the two headers.
 * offerSummary and dealerPicture instead look for their views by tag under the given parent and
 * refill them, so a reused row does not pile up copies. The headers come back without a parent,
 * and the caller takes them over.
 */
#include "offers/OfferStyle.h"

#include "common/ComponentFactory.h"
#include "common/StringAdditions.h"
#include "net/ServerConfig.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

#include <QUrl>

namespace {

// The views an offer summary and a dealer picture draw into, found again when a reused row draws
// another offer.
constexpr int kDealerPictureTag = 1101;
// The tags must differ from one another and from other tags under the same row, or two texts would
// land in one label.
constexpr int kSummaryPriceTag = 1102;
constexpr int kSummaryTimeTag = 1103;
constexpr int kSummaryNameTag = 1104;

// Finds the label by its tag or makes it. On reuse only frame and text change, so colour and
// alignment stay as first given.
platform::Label* taggedLabel(int tag, const QRectF& frame, const QColor& color, const QString& text, QWidget* superView,
                             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = qobject_cast<platform::Label*>(platform::viewWithTag(superView, tag));
    if (!label) {
        label = OfferStyle::label(frame, color, 16, text, superView, alignment);
        platform::setTag(label, tag);
        return label;
    }
    label->setGeometry(frame.toRect());
    label->setText(text);
    return label;
}

} // namespace

QColor OfferStyle::grey()
{
    // An alpha of 204 out of 255 is 80 percent opaque.
    return QColor(153, 153, 153, 204);
}

QColor OfferStyle::orange()
{
    return QColor(255, 123, 50);
}

QColor OfferStyle::pageGrey()
{
    return QColor(238, 239, 244);
}

QColor OfferStyle::green()
{
    return QColor(30, 191, 85);
}

qreal OfferStyle::screenWidth()
{
    return platform::Screen::main().width();
}

qreal OfferStyle::screenHeight()
{
    return platform::Screen::main().height();
}

bool OfferStyle::isTall()
{
    const qreal height = screenHeight();
    // The match is exact: any other height, lower or higher, answers false.
    return height == 667 || height == 736;
}

platform::Label* OfferStyle::label(const QRectF& frame, const QColor& color, int size, const QString& text,
                                   QWidget* superView, Qt::Alignment alignment)
{
    return ComponentFactory::labelWithFrame(frame, color, alignment, platform::Font::system(size), text, superView);
}

void OfferStyle::offerSummary(const QString& time, const QString& businessName, const QString& price,
                              QWidget* superView)
{
    const qreal W = screenWidth();
    const QString priceText = QStringLiteral("%1万").arg(price);
    const QSizeF priceSize = StringAdditions::measureTextSize(priceText, platform::Font::system(20), W);
    // The price is placed first because its left edge limits the room for time and name. At 320
    // points wide with a price 60 wide it starts at 216, which leaves 216 - 8 - 80 = 128.
    const QRectF priceFrame(W - 44 - priceSize.width(), (82 - priceSize.height()) / 2, priceSize.width(),
                            priceSize.height());
    taggedLabel(kSummaryPriceTag, priceFrame, orange(), priceText, superView, Qt::AlignRight | Qt::AlignVCenter);
    // The time is read whole: where it is wider than the room before the price (a narrow screen) it
    // breaks into date and hour, and the two lines and the name sit in the middle of the row. The
    // name ends in "…" before the price instead of running under it.
    const QFont font = platform::Font::system(16);
    const qreal room = qMin(W - 80, priceFrame.left() - 8 - 80);
    const QSizeF timeSize = StringAdditions::measureTextSize(time, font, room);
    // The height of a single character tells one line from two.
    const qreal lineHeight = StringAdditions::measureTextSize(QStringLiteral("时"), font, W).height();
    // An empty time still takes one line, so the name keeps its place.
    const qreal timeHeight = qMax(timeSize.height(), lineHeight);
    const bool broken = timeHeight > lineHeight;
    const qreal gap = broken ? 4 : 10;
    const qreal top = broken ? (82 - timeHeight - gap - lineHeight) / 2 : 20;
    taggedLabel(kSummaryTimeTag, QRectF(80, top, timeSize.width(), timeHeight), Qt::black, time, superView)
        ->setNumberOfLines(0);
    const QSizeF nameSize = StringAdditions::measureTextSize(businessName, font, W - 160);
    // The name gets one line's height and no more than the room before the price.
    taggedLabel(kSummaryNameTag, QRectF(80, top + timeHeight + gap, qMin(nameSize.width(), room), lineHeight),
                Qt::black, businessName, superView);
}

platform::View* OfferStyle::line(const QRectF& frame, QWidget* superView)
{
    platform::View* view = ComponentFactory::viewWithFrame(frame, superView);
    view->setBackgroundColor(pageGrey());
    return view;
}

platform::Button* OfferStyle::offerButton(const QRectF& frame, const QString& title, QWidget* superView)
{
    // No click handler is given here; the caller connects its own.
    platform::Button* button = ComponentFactory::buttonWithType(platform::Button::Type::Custom, frame, superView, 1000,
                                                                nullptr, title, Qt::black, platform::Font::system(12),
                                                                superView);
    button->setTitleColor(pageGrey(), platform::Button::State::Disabled);
    button->setCornerRadius(5);
    button->setBorder(1, grey());
    return button;
}

// The title's disabled colour comes from the button's state, but the border has to be switched by
// hand, so use this rather than setEnabled alone.
void OfferStyle::setOfferButtonEnabled(platform::Button* button, bool enabled)
{
    button->setEnabled(enabled);
    button->setBorder(1, enabled ? QColor(Qt::black) : pageGrey());
}

void OfferStyle::dealerPicture(const QRectF& frame, const QString& path, QWidget* superView)
{
    auto* picture = qobject_cast<platform::ImageView*>(platform::viewWithTag(superView, kDealerPictureTag));
    if (!picture) {
        picture = ComponentFactory::imageViewWithFrame(frame, QPixmap(), superView);
        platform::setTag(picture, kDealerPictureTag);
        picture->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
        // Half the width makes a circle of a square frame: 50 gives a radius of 25. Frame and
        // radius are set only on creation, so a reused row keeps the first frame.
        picture->setCornerRadius(frame.width() / 2);
    }
    // Set before loading so that a reused row drops the previous dealer's picture at once; with an
    // empty path the placeholder simply stays.
    picture->setImage(platform::Image::named(QStringLiteral("商家图片占位图")));
    if (!path.isEmpty())
        platform::ImageLoader::shared().setImage(picture, QUrl(ServerConfig::imageBaseUrl() + path), picture->image());
}

QWidget* OfferStyle::publishedHeader(const QString& time, qreal height)
{
    auto* header = new platform::View;
    header->resize(int(screenWidth()), int(height));
    platform::View::fillBackground(header, Qt::white);
    label(QRectF(17, 0, screenWidth() - 34, height), grey(), 14, QStringLiteral("发布时间：%1").arg(time), header);
    // The line takes the last point inside the header, so it adds nothing to the height.
    line(QRectF(0, height - 1, screenWidth(), 1), header);
    return header;
}

QWidget* OfferStyle::noteHeader(const QString& text, qreal height, const QColor& background)
{
    auto* header = new platform::View;
    header->resize(int(screenWidth()), int(height));
    platform::View::fillBackground(header, background);
    // The text must stay a platform::Label below the header:
    // MCPriceFormViewController::countHeader finds it by that type to colour the count.
    label(QRectF(17, 0, screenWidth() - 17, height), grey(), 14, text, header);
    return header;
}
