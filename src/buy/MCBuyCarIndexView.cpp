/*
 * Lays out a fixed page from top to bottom in one pass and hands back its height, so that the
 * caller can size a scroll area. Widths come from the screen, not from the widget, and texts are
 * measured before their labels are made, because each block starts where the one above it ends.
 * The method adds new children and removes none, so a second call would stack a second page on the
 * first.
 */
#include "buy/MCBuyCarIndexView.h"

#include "common/ComponentFactory.h"
#include "common/StringAdditions.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"

namespace {

const QColor kOrange(255, 161, 10);
const QColor kGrey(153, 153, 153, 204);
const QString kBannerNote = QStringLiteral("达成交易意向鸣骋送您权威认证，保您购买更放心。");
const QString kHeading = QStringLiteral("买车流程");
const QString kValidity = QStringLiteral("*推荐车型未售出前推荐有效。");
// The banner's width over its height.
constexpr qreal kBannerRatio = 2.462;

// A line count of 0 lifts the limit on lines, so the text wraps inside the frame; the caller must
// pass a frame already tall enough for the measured text.
platform::Label* multiLineLabel(const QRectF& frame, const QColor& color, const QFont& font, const QString& text,
                                QWidget* superView)
{
    platform::Label* label = ComponentFactory::labelWithFrame(frame, color, Qt::AlignLeft | Qt::AlignTop, font, text,
                                                              superView);
    label->setNumberOfLines(0);
    return label;
}

} // namespace

MCBuyCarIndexView::MCBuyCarIndexView(QWidget* parent)
    : platform::View(parent)
{
}

double MCBuyCarIndexView::creatUI()
{
    const qreal W = platform::Screen::main().width();
    // On a 320 wide screen this gives 320 / 2.462, about 130.
    const qreal bannerHeight = W / kBannerRatio;
    setBackgroundColor(Qt::white);

    platform::ImageView* banner = ComponentFactory::imageViewWithFrame(
        QRectF(0, 0, W, bannerHeight), platform::Image::named(QStringLiteral("背景图")), this);
    banner->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    banner->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QFont noteFont = platform::Font::system(12);
    const qreal t = StringAdditions::measureTextSize(kBannerNote, noteFont, W - 17).height();
    // The strip ends exactly at the banner's lower edge: it starts t + 10 above it and is t + 10
    // high, which leaves the note 5 above and 5 below.
    platform::ImageView* strip = ComponentFactory::imageViewWithFrame(
        QRectF(0, bannerHeight - t - 10, W, t + 10), platform::Image::named(QStringLiteral("背景图文字背景")), this);
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    multiLineLabel(QRectF(17, 5, W - 17, t), Qt::white, noteFont, kBannerNote, strip);

    const QFont headingFont = platform::Font::system(18);
    const QSizeF heading = StringAdditions::measureTextSize(kHeading, headingFont, W - 17);
    const qreal headingY = bannerHeight + 19;
    ComponentFactory::labelWithFrame(QRectF(QPointF((W - heading.width()) / 2, headingY), heading), kOrange,
                                     Qt::AlignLeft | Qt::AlignTop, headingFont, kHeading, this);
    // The 68 is four gaps of 17: margin, rule to heading, heading to rule, margin. With W = 320
    // and a heading 72 wide each rule is 90 long: the left one covers 17 to 107, the heading 124
    // to 196, the right one 213 to 303.
    const qreal ruleLength = (W - heading.width() - 68) / 2;
    const qreal ruleY = headingY + heading.height() / 2;
    ComponentFactory::viewWithFrame(QRectF(17, ruleY, ruleLength, 1), this)->setBackgroundColor(kOrange);
    ComponentFactory::viewWithFrame(QRectF(heading.width() + 51 + ruleLength, ruleY, ruleLength, 1), this)
        ->setBackgroundColor(kOrange);

    // The heading starts 19 under the banner, so 29 leaves 10 between it and the first step.
    qreal y = bannerHeight + heading.height() + 29;
    const QFont stepFont = platform::Font::system(16);
    for (const QString& step : std::as_const(m_texts.messageArray)) {
        const QSizeF size = StringAdditions::measureTextSize(step, stepFont, W - 17);
        // As wide as it was measured in, so that the label wraps where the measure did.
        multiLineLabel(QRectF(17, y, W - 17, size.height()), kGrey, stepFont, step, this);
        y += size.height() + 20;
    }
    const QFont validityFont = platform::Font::system(14);
    const QSizeF validity = StringAdditions::measureTextSize(kValidity, validityFont, W - 34);
    multiLineLabel(QRectF(17, y, W - 34, validity.height()), kOrange, validityFont, kValidity, this);
    return y + validity.height() + 20;
}
