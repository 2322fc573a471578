/*
 * Shows one buy request and can be filled again with another. creatUI builds the subviews on first
 * use, then sets texts and frames from the model, and ends in refeshView, which picks the state's
 * text and colour. Frames that depend on text widths come from detailLine, which heightFor uses as
 * well, so the announced height and the drawn one agree. An open request shows a countdown from
 * its submission time and period; when none can be given, its state in the model is changed.
 */
#include "buy/MCBuyCarListView.h"

#include "common/ComponentFactory.h"
#include "common/RemainingTime.h"
#include "common/StringAdditions.h"
#include "net/ReplyJudgement.h"
#include "net/ServerConfig.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"

#include <QUrl>

#include <cmath>

namespace {

const QColor kGrey(153, 153, 153, 204);
const QColor kLine(238, 239, 244);
const QColor kPrice(255, 161, 10);
const QColor kGreen(0, 160, 60);
// Days by period index; periodDays takes the last entry for indexes beyond the end.
const qint64 kPeriodArray[] = {1, 3, 7, 10, 30};

platform::Label* label(const QRectF& frame, const QColor& color, int size, const QString& text, QWidget* superView)
{
    return ComponentFactory::labelWithFrame(frame, color, Qt::AlignLeft | Qt::AlignVCenter,
                                            platform::Font::system(size), text, superView);
}

} // namespace

MCBuyCarListView::MCBuyCarListView(QWidget* parent)
    : platform::View(parent)
{
}

// The period is an index, not a number of days: "2" gives 7, "9" is held at the last index and
// gives 30, "-1" gives nothing.
std::optional<qint64> MCBuyCarListView::periodDays(const QString& period)
{
    const qint64 index = ReplyJudgement::integerValue(period);
    if (index < 0)
        return std::nullopt;
    const qint64 last = qint64(std::size(kPeriodArray)) - 1;
    return kPeriodArray[std::min(index, last)];
}

// Runs once per view, with m_timeLabel as the sign that it has run. Subviews whose place depends
// on the request start with an empty frame, which creatUI fills in.
void MCBuyCarListView::build()
{
    const qreal W = platform::Screen::main().width();
    setBackgroundColor(Qt::white);
    ComponentFactory::viewWithFrame(QRectF(0, 35, W, 1), this)->setBackgroundColor(kLine);
    m_timeLabel = label(QRectF(17, 0, W, 36), kGrey, 16, QString(), this);
    m_nextImageView = ComponentFactory::imageViewWithFrame(QRectF(W - 44, -4, 44, 44),
                                                           platform::Image::named(QStringLiteral("展开")), this);
    m_nextImageView->setContentMode(platform::ImageView::ContentMode::Center);
    m_picture = ComponentFactory::imageViewWithFrame(QRectF(17, 48.5, 95, 70), QPixmap(), this);
    m_picture->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    m_modelLabel = label(QRectF(122, 48.5, W - 139, 16), Qt::black, 16, QString(), this);
    m_priceLabel = label(QRectF(), kPrice, 16, QString(), this);
    m_unitLabel = label(QRectF(), Qt::black, 12, QStringLiteral("万元"), this);
    m_cityLine = ComponentFactory::viewWithFrame(QRectF(), this);
    m_cityLine->setBackgroundColor(kLine);
    m_cityLabel = label(QRectF(), Qt::black, 12, QString(), this);
    m_buyTimeLine = ComponentFactory::viewWithFrame(QRectF(), this);
    m_buyTimeLine->setBackgroundColor(kLine);
    m_buyTimeLabel = label(QRectF(), Qt::black, 12, QString(), this);
    m_stateLabel = label(QRectF(), Qt::black, 18, QString(), this);
}

// Computes frames only and touches no widget. Each item starts after the measured width of the one
// before, with x as the running left edge.
MCBuyCarListView::DetailLine MCBuyCarListView::detailLine(const MMBuyCarListModel& model)
{
    const qreal W = platform::Screen::main().width();
    const QFont small = platform::Font::system(12);
    DetailLine line;
    line.price = QRectF(QPointF(122, 74.5),
                        StringAdditions::measureTextSize(model.price(), platform::Font::system(16), W - 139));
    const QSizeF unit = StringAdditions::measureTextSize(QStringLiteral("万元"), small, W);
    qreal x = line.price.right() + 3;
    line.unit = QRectF(QPointF(x, 76.5), unit);
    x += unit.width() + 10;
    line.cityLine = QRectF(x, 74.5, 1, unit.height() + 4);
    x += 11;
    line.city = QRectF(QPointF(x, 76.5), StringAdditions::measureTextSize(model.buyCity(), small, W));
    x = line.city.right() + 10;
    // The buy time is read whole: where the line has no room left for it, it starts a line of its own
    // under the budget, and the state moves down under it.
    const qreal buyTime = StringAdditions::measureTextSize(model.buyTime(), small, W - 139).width();
    // With W = 320 the limit is 310. If x is 234, a buy time 48 wide ends at 293 and stays on the
    // line; one 72 wide would end at 317 and moves below.
    if (x + 11 + buyTime <= W - 10) {
        line.buyTimeLine = QRectF(x, 74.5, 1, unit.height() + 4);
        line.buyTime = QRectF(x + 11, 76.5, buyTime, unit.height());
    } else {
        // The separator's frame stays empty in this branch, and creatUI hides it for that reason.
        // A unit text 14 high makes extra 20, which also lowers the state and heightens the row.
        line.extra = unit.height() + 6;
        line.buyTime = QRectF(122, 76.5 + line.extra, buyTime, unit.height());
    }
    line.stateTop = 76.5 + unit.height() + 10 + line.extra;
    return line;
}

qreal MCBuyCarListView::heightFor(const MMBuyCarListModel& model)
{
    return kHeight + detailLine(model).extra;
}

// The model isn't const because refeshView may change its state.
void MCBuyCarListView::creatUI(MMBuyCarListModel& model)
{
    if (!m_timeLabel)
        build();
    const qreal W = platform::Screen::main().width();
    // Period and submission time are kept as members because dateFaild reads them from there.
    m_period = model.period();
    m_dateString = model.addTime();

    m_timeLabel->setText(QStringLiteral("提交时间：%1").arg(model.addTime()));
    // The picture is loaded again only for another path, so refreshing the same request doesn't
    // make it flicker. The null test covers the first fill, when an empty path would look
    // unchanged.
    if (model.imagePath() != m_imagePath || m_picture->image().isNull()) {
        m_imagePath = model.imagePath();
        // The placeholder goes in first, so a reused view doesn't keep the previous request's
        // picture while loading, or for good when the path is empty.
        m_picture->setImage(platform::Image::named(QStringLiteral("加载占位图")));
        if (!m_imagePath.isEmpty())
            platform::ImageLoader::shared().setImage(m_picture, QUrl(ServerConfig::imageBaseUrl() + m_imagePath),
                                                     m_picture->image());
    }
    m_modelLabel->setText(model.model());

    const DetailLine line = detailLine(model);
    m_priceLabel->setGeometry(line.price.toRect());
    m_priceLabel->setText(model.price());
    m_unitLabel->setGeometry(line.unit.toRect());
    m_cityLine->setGeometry(line.cityLine.toRect());
    m_cityLabel->setGeometry(line.city.toRect());
    m_cityLabel->setText(model.buyCity());
    m_buyTimeLine->setGeometry(line.buyTimeLine.toRect());
    m_buyTimeLine->setVisible(!line.buyTimeLine.isEmpty());
    m_buyTimeLabel->setGeometry(line.buyTime.toRect());
    m_buyTimeLabel->setText(model.buyTime());

    m_stateLabel->setGeometry(QRectF(152, line.stateTop, W - 132, 20).toRect());
    // extra comes from a measured text and may be fractional; rounding up keeps the last line from
    // being cut.
    resize(int(W), int(std::ceil(kHeight + line.extra)));
    // Comes last: the state label's position is worked out from the y set above and from the
    // stored date and period.
    refeshView(model);
}

void MCBuyCarListView::placeStateLabel()
{
    // On narrow screens a long countdown moves left rather than running off the edge.
    const qreal W = platform::Screen::main().width();
    const qreal text = StringAdditions::measureTextSize(m_stateLabel->text(), m_stateLabel->font(), W).width();
    // With W = 320 a text 170 wide starts at 320 - 17 - 170 = 133, a short one stays at 152. The
    // bound of 122 below keeps the label from running under the picture.
    const qreal x = std::min<qreal>(152, W - 17 - text);
    m_stateLabel->setGeometry(QRectF(std::max<qreal>(122, x), m_stateLabel->y(), W - x, 20).toRect());
}

// True means that a countdown was found and written to the label, whatever the name suggests;
// false leaves the label as it was.
bool MCBuyCarListView::dateFaild()
{
    const std::optional<QString> left = remainingText(m_dateString, m_period, RemainingTime::nowSeconds());
    if (!left)
        return false;
    m_stateLabel->setText(*left);
    return true;
}

// The current time is passed in rather than read here. Without a valid period or a remaining time
// there is no text.
std::optional<QString> MCBuyCarListView::remainingText(const QString& addTime, const QString& period, qint64 now)
{
    const std::optional<qint64> days = periodDays(period);
    if (!days)
        return std::nullopt;
    const std::optional<qint64> left = RemainingTime::secondsLeft(addTime, *days, now);
    if (!left)
        return std::nullopt;
    return RemainingTime::text(*left);
}

void MCBuyCarListView::refeshView(MMBuyCarListModel& model)
{
    // dateFaild is called for state 0 only and has the side effect of writing the countdown. When
    // it gives none, the new state is stored in the caller's model, so later refreshes skip the
    // countdown.
    if (ReplyJudgement::integerValue(model.state()) == 0 && !dateFaild())
        model.setState(model.recommend() == QLatin1String("0") ? QStringLiteral("2") : QStringLiteral("1"));
    // The state is read again because the lines above may just have changed it.
    switch (ReplyJudgement::integerValue(model.state())) {
    case 0:
        // Only the colour is set, as dateFaild has already written the text.
        m_stateLabel->setTextColor(Qt::red);
        break;
    case 1:
        m_stateLabel->setText(QStringLiteral("已过期"));
        m_stateLabel->setTextColor(kGrey);
        break;
    case 2:
        m_stateLabel->setText(QStringLiteral("已完成推荐"));
        m_stateLabel->setTextColor(kGreen);
        break;
    case 3:
        m_stateLabel->setText(QStringLiteral("已取消"));
        m_stateLabel->setTextColor(kGrey);
        break;
    default:
        // Clears what a reused view may still show from another request.
        m_stateLabel->setText(QString());
        break;
    }
    // Needs the final text, since the position depends on its width.
    placeStateLabel();
}
