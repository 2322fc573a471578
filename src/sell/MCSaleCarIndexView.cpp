/*
 * Lays out the sell start's body from a model that must be set before creatUI runs. creatUI works
 * from the top down, placing the banner with its note, then the heading between two rules, then
 * the steps and the deadline. Texts are measured first and the labels get the measured heights, so
 * longer wording pushes down what follows. The height returned at the end is what the screen hands
 * on for its scrolling body.
 */
#include "sell/MCSaleCarIndexView.h"

#include "common/ComponentFactory.h"
#include "common/StringAdditions.h"
#include "net/ServerConfig.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"

#include <QUrl>

namespace {

const QColor kOrange(255, 161, 10);
const QStringList kSteps = {QStringLiteral("1.提交车辆资料"), QStringLiteral("2.商家24小时内为您提供报价服务"),
                            QStringLiteral("3.选择接受任意商家的报价"),
                            QStringLiteral("4.商家24小时内上门检测车辆并支付车款")};
const QString kHeading = QStringLiteral("卖车流程");
const QString kDeadline = QStringLiteral("*商家报价完成后您需要在1天内接受报价，否则订单自动失效");

// The frame's height should come from a measure at the same width and font, or the wrapped text
// may not fit it.
platform::Label* multiLineLabel(const QRectF& frame, const QColor& color, const QFont& font, const QString& text,
                                QWidget* superView)
{
    platform::Label* label = ComponentFactory::labelWithFrame(frame, color, Qt::AlignLeft | Qt::AlignTop, font, text,
                                                              superView);
    label->setNumberOfLines(0);
    return label;
}

} // namespace

// Stands in for the server's note when the model's conduct is empty.
const QString MCSaleCarIndexView::kDefaultConduct = QStringLiteral(
    "车辆交易后通过鸣骋平台购车可享成交基础上减免费用。");

MCSaleCarIndexView::MCSaleCarIndexView(QWidget* parent)
    : platform::View(parent)
{
}

// Meant to run once per view, since it adds subviews without removing earlier ones.
double MCSaleCarIndexView::creatUI()
{
    const qreal W = platform::Screen::main().width();
    setBackgroundColor(Qt::white);

    m_banner = ComponentFactory::imageViewWithFrame(QRectF(0, 0, W, W / 2),
                                                    platform::Image::named(QStringLiteral("背景图-合1")), this);
    m_banner->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    // Qt passes mouse events over the banner, and over the note strip inside it, to the widget
    // beneath.
    m_banner->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without an image path no load is started and the bundled picture stays.
    if (!m_indexModel.imagePath().isEmpty())
        platform::ImageLoader::shared().setImage(
            m_banner, QUrl(ServerConfig::uploadRootUrl() + m_indexModel.imagePath()), m_banner->image());

    const QString conduct = m_indexModel.conduct().isEmpty() ? kDefaultConduct : m_indexModel.conduct();
    const QFont noteFont = platform::Font::system(12);
    const qreal t = StringAdditions::measureTextSize(conduct, noteFont, W - 17).height();
    // The strip ends exactly at the banner's foot: a note 30 high gives a strip 40 high starting
    // at W / 2 - 40, with 5 above and below the text.
    platform::ImageView* strip = ComponentFactory::imageViewWithFrame(
        QRectF(0, W / 2 - t - 10, W, t + 10), platform::Image::named(QStringLiteral("背景图文字背景")), m_banner);
    multiLineLabel(QRectF(17, 5, W - 17, t), Qt::white, noteFont, conduct, strip);

    const QFont headingFont = platform::Font::system(18);
    const QSizeF heading = StringAdditions::measureTextSize(kHeading, headingFont, W - 17);
    const qreal headingY = W / 2 + 19;
    ComponentFactory::labelWithFrame(QRectF(QPointF((W - heading.width()) / 2, headingY), heading), kOrange,
                                     Qt::AlignLeft | Qt::AlignTop, headingFont, kHeading, this);
    // The 68 is four gaps of 17: a margin and a gap to the heading on both sides. With W = 320 and
    // a heading 72 wide, each rule is 90 long: 17 to 107 and 213 to 303, around a heading from 124
    // to 196.
    const qreal ruleLength = (W - heading.width() - 68) / 2;
    const qreal ruleY = headingY + heading.height() / 2;
    ComponentFactory::viewWithFrame(QRectF(17, ruleY, ruleLength, 1), this)->setBackgroundColor(kOrange);
    ComponentFactory::viewWithFrame(QRectF((W + heading.width()) / 2 + 17, ruleY, ruleLength, 1), this)
        ->setBackgroundColor(kOrange);

    qreal y = headingY + heading.height() + 20;
    const QFont stepFont = platform::Font::system(16);
    for (const QString& step : kSteps) {
        const QSizeF size = StringAdditions::measureTextSize(step, stepFont, W - 17);
        // As wide as it was measured in, so that the label wraps where the measure did.
        multiLineLabel(QRectF(17, y, W - 17, size.height()), Qt::black, stepFont, step, this);
        y += size.height() + 20;
    }
    const QFont deadlineFont = platform::Font::system(14);
    // Measured at W - 34, unlike the steps, to keep a margin of 17 on the right as well.
    const QSizeF deadline = StringAdditions::measureTextSize(kDeadline, deadlineFont, W - 34);
    multiLineLabel(QRectF(17, y, W - 34, deadline.height()), kOrange, deadlineFont, kDeadline, this);
    return y + deadline.height() + 26;
}
