/*
 * Builds the header of an appraisal report from top to bottom in one pass: each block's y comes
 * from the measured height of the one above, and the final y is returned as the header's height.
 * The parts are not kept in members. The tabs, bars and bubbles are found again by their tags,
 * which is how a tap repaints them. The tap ends by publishing the tab's index through
 * selectString, so whoever shows the matching condition listens to that signal and not to the
 * views. Until creatUI() has run there is nothing for a tap to mark.
 */
#include "appraisal/MCEstimateHeaderView.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/StringAdditions.h"
#include "net/ServerConfig.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

#include <QUrl>

namespace {

const QColor kTheme(3, 180, 242);
const QColor kOrange(255, 123, 50);
const QColor kGrey(153, 153, 153, 204);
const QColor kBand(238, 239, 244);
// The tab that creatUI() draws as marked. Drawing it does not touch selectString, so an observer
// that still reads the default state has to treat it as this tab.
constexpr int kMarkedTab = 1;

} // namespace

MCEstimateHeaderView::MCEstimateHeaderView(QWidget* parent)
    : platform::View(parent)
{
    // Written straight to the field and not through the setter, so construction emits no signal.
    m_selectString = MCStateDefault;
}

// There is no comparison with the old value: tapping the marked tab again notifies again.
void MCEstimateHeaderView::setSelectString(const QString& value)
{
    m_selectString = value;
    emit selectStringChanged(m_selectString);
}

// Divides by 10000 and keeps two decimals: "12345" becomes 1.2345 and reads "1.23". toFloat()
// gives 0 for empty or unreadable text, which reads "0.00".
QString MCEstimateHeaderView::taxText(const QString& tax)
{
    return QString::number(double(tax.toFloat() / 10000), 'f', 2);
}

// Adds child views and removes none, so it is meant to fill a view once. Widths follow the main
// screen and not this widget's own size, which need not be set yet.
double MCEstimateHeaderView::creatUI(const MMEstimateReportModel& report)
{
    const qreal W = platform::Screen::main().width();
    const QFont font14 = platform::Font::system(14);
    const QFont font16 = platform::Font::system(16);
    const QFont font18 = platform::Font::system(18);
    // The limit W - 34 leaves a 17 point margin on both sides.
    const auto measure = [W](const QString& text, const QFont& font) {
        return StringAdditions::measureTextSize(text, font, W - 34);
    };
    // A null parent means the header itself; the tab texts pass their tab or bubble, and their
    // frames are then relative to it.
    const auto label = [this](const QRectF& frame, const QColor& colour, Qt::Alignment alignment, const QFont& font,
                              const QString& text, QWidget* parent) {
        platform::Label* made = ComponentFactory::labelWithFrame(frame, colour, alignment, font, text,
                                                                 parent ? parent : this);
        return made;
    };
    setBackgroundColor(Qt::white);

    const QSizeF nameSize = measure(report.carName, font16);
    // Measured heights, the full width: a label no wider than its measured text may wrap a last word away.
    label(QRectF(17, 12, W - 34, nameSize.height()), Qt::black, Qt::AlignLeft, font16, report.carName, nullptr)
        ->setNumberOfLines(0);
    const qreal y1 = 12 + nameSize.height() + 10;

    platform::ImageView* photo = ComponentFactory::imageViewWithFrame(QRectF(17, y1, 90, 63.735), QPixmap(), this);
    photo->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    const QPixmap placeholder = platform::Image::named(QStringLiteral("图片占位图"));
    // An empty path has to be caught here, as the address built below would otherwise be the bare
    // image base.
    if (report.imagePath.isEmpty())
        photo->setImage(placeholder);
    else
        platform::ImageLoader::shared().setImage(photo, QUrl(ServerConfig::imageBaseUrl() + report.imagePath),
                                                 placeholder);

    const QString licence = QStringLiteral("上牌时间：%1").arg(report.licTime);
    // Limit for texts beside the picture: they start at 117, 10 points past its right edge at 107,
    // and stop 17 short of the screen edge, which leaves W - 134.
    const auto measureRight = [W](const QString& text, const QFont& font) {
        return StringAdditions::measureTextSize(text, font, W - 134);
    };
    const QSizeF licenceSize = measureRight(licence, font14);
    label(QRectF(117, y1, W - 134, licenceSize.height()), Qt::black, Qt::AlignLeft, font14, licence, nullptr)
        ->setNumberOfLines(0);
    const qreal y2 = y1 + licenceSize.height() + 10;

    const QString mileage = QStringLiteral("%1万公里").arg(report.kilometer);
    const QSizeF mileageSize = measure(mileage, font14);
    label(QRectF(QPointF(117, y2), mileageSize), Qt::black, Qt::AlignLeft, font14, mileage, nullptr);
    ComponentFactory::viewWithFrame(
        QRectF(117 + mileageSize.width() + 8, y2 + (mileageSize.height() - 12.5) / 2, 1, 12.5), this)
        ->setBackgroundColor(kGrey);
    // The city starts 17 points after the mileage, with the thin divider between them, and its
    // frame runs to the screen edge: 117 + 17 + W - 134 = W whatever the mileage's width.
    label(QRectF(117 + mileageSize.width() + 17, y2, W - mileageSize.width() - 134, mileageSize.height()), Qt::black,
          Qt::AlignLeft, font14, report.licCity, nullptr);

    const qreal y3 = y2 + mileageSize.height() + 10;
    const QString time = QStringLiteral("评估时间：%1").arg(report.reportTime);
    const QSizeF timeSize = measureRight(time, font14);
    label(QRectF(117, y3, W - 134, timeSize.height()), Qt::black, Qt::AlignLeft, font14, time, nullptr)
        ->setNumberOfLines(0);
    // The lower of the two columns decides: with short texts the picture's bottom, y1 + 63.735, is
    // lower, and without the max the band would cut through it.
    const qreal y4 = std::max(y3 + timeSize.height(), y1 + 63.735) + 10;
    ComponentFactory::viewWithFrame(QRectF(0, y4, W, 13.5), this)->setBackgroundColor(kBand);

    // The condition tabs.
    const qreal t = y4 + 13.5 + 19;
    const qreal N = (W - 34) / 3;
    const qreal S = N - 14;
    const qreal B = S / 1.83;
    const qreal U = B / 7.8 * 3.4;
    const QStringList titles = {QStringLiteral("车况较差"), QStringLiteral("车况一般"), QStringLiteral("车况良好")};
    const QStringList prices = {report.badCondition, report.normalCondition, report.goodCondition};
    for (int i = 0; i < 3; ++i) {
        platform::View* tab = ComponentFactory::viewWithFrame(QRectF(17 + N * i, t, N, 88), this);
        platform::setTag(tab, kTabTag + i);
        // The index is captured by value, so each recognizer reports its own tab after the loop
        // has ended.
        new platform::TapGestureRecognizer(tab, [this, i](platform::TapGestureRecognizer*) { event(i); });
        platform::View* bar = ComponentFactory::viewWithFrame(QRectF(0, 82, N, 6), tab);
        platform::setTag(bar, kBarTag + i);
        bar->setCornerRadius(3);
        bar->setBackgroundColor(i == kMarkedTab ? kOrange : kTheme);
        platform::ImageView* bubble = ComponentFactory::imageViewWithFrame(
            QRectF(7, 0, S, B), platform::Image::named(QStringLiteral("预估售价"), QSizeF(S, B)), tab);
        bubble->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
        platform::setTag(bubble, kBubbleTag + i);
        // All three bubbles are created and two are hidden, because event() only shows and hides
        // existing ones.
        bubble->setVisible(i == kMarkedTab);
        label(QRectF(0, 0, S, U), Qt::white, Qt::AlignCenter, font14, QStringLiteral("%1万").arg(prices.at(i)), bubble);
        label(QRectF(0, U, S, U), kGrey, Qt::AlignCenter, font14, QStringLiteral("预估售价"), bubble);
        label(QRectF(0, 62, N, 16), Qt::black, Qt::AlignCenter, font14, titles.at(i), tab);
    }
    // White dots at the bars' height mark both ends and the joints between tabs. The first starts
    // at 17 and the last ends at W - 17: for k = 3, 17 + (W - 28) - 12 + 6.
    for (int k = 0; k < 4; ++k) {
        platform::View* dot = ComponentFactory::viewWithFrame(QRectF(17 + k * (W - 28) / 3 - 4 * k, t + 82, 6, 6),
                                                              this);
        dot->setBackgroundColor(Qt::white);
        dot->setCornerRadius(3);
    }

    // The maker's prices and the tax.
    qreal y = t + 116.5;
    // The first title is the longest, and its size serves all four rows, so the values line up in
    // one column.
    const QSizeF titleSize = measure(QStringLiteral("厂商收购参考价："), font14);
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("厂商收购参考价："), report.purchasePrice},
        {QStringLiteral("厂商指导价格："), report.factoryPrice},
        {QStringLiteral("厂商零售价格："), report.salePrice},
        {QStringLiteral("购置税："), taxText(report.tax)},
    };
    for (const auto& [title, value] : rows) {
        label(QRectF(QPointF(17, y), titleSize), Qt::black, Qt::AlignLeft, font14, title, nullptr);
        const QSizeF valueSize = measure(value, font18);
        // Raised by 4 because the 18 point value is taller than the 14 point title beside it.
        label(QRectF(QPointF(titleSize.width() + 27, y - 4), valueSize), kOrange, Qt::AlignLeft, font18, value,
              nullptr);
        label(QRectF(titleSize.width() + 27 + valueSize.width() + 10, y, 100, titleSize.height()), Qt::black,
              Qt::AlignLeft, font14, QStringLiteral("万元"), nullptr);
        y += titleSize.height() + 15;
    }
    ComponentFactory::viewWithFrame(QRectF(0, y, W, 13), this)->setBackgroundColor(kBand);
    return y + 13;
}

// Clears the marks on all three tabs before marking the tapped one, so it need not know which was
// marked before. The signal goes out last, when the header already shows the new state.
void MCEstimateHeaderView::event(int tab)
{
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    for (int i = 0; i < 3; ++i) {
        if (QWidget* bubble = platform::viewWithTag(this, kBubbleTag + i))
            bubble->hide();
        // The cast yields null for a missing view or one of another type, and the bar is then left
        // alone.
        if (auto* bar = qobject_cast<platform::View*>(platform::viewWithTag(this, kBarTag + i)))
            bar->setBackgroundColor(kTheme);
    }
    if (QWidget* bubble = platform::viewWithTag(this, kBubbleTag + tab))
        bubble->show();
    if (auto* bar = qobject_cast<platform::View*>(platform::viewWithTag(this, kBarTag + tab)))
        bar->setBackgroundColor(kOrange);
    setSelectString(QString::number(tab));
}
