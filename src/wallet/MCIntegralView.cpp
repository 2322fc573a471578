/*
 * Shows a points figure centred in a white strip 100 high, with its unit to the right. creatUI
 * builds the strip and its labels once and must come before setIntegral, which then does the
 * layout for each new figure. Both places depend on the measured text, so the labels start with
 * empty frames.
 */
#include "wallet/MCIntegralView.h"

#include "common/ComponentFactory.h"
#include "common/StringAdditions.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"

namespace {

const QColor kOrange(255, 161, 10);

} // namespace

MCIntegralView::MCIntegralView(QWidget* parent)
    : platform::View(parent)
{
}

void MCIntegralView::creatUI(const QString& points)
{
    const qreal width = platform::Screen::main().width();
    platform::View::fillBackground(this, QColor(238, 239, 244));
    view = ComponentFactory::viewWithFrame(QRectF(0, 0, width, 100), this);
    platform::View::fillBackground(view, Qt::white);
    ComponentFactory::labelWithFrame(QRectF(17, 5, 100, 25), QColor::fromRgbF(0.6, 0.6, 0.6, 0.8),
                                     Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(16),
                                     QStringLiteral("当前积分"), view);
    m_scoreLabel = ComponentFactory::labelWithFrame(QRectF(), kOrange, Qt::AlignCenter, platform::Font::system(40),
                                                    QString(), view);
    unitLabel = ComponentFactory::labelWithFrame(QRectF(), QColor::fromRgbF(0.6, 0.6, 0.6, 0.8),
                                                 Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(18),
                                                 QStringLiteral("分"), view);
    // This comes last because setIntegral needs both labels; an empty figure starts as "0".
    setIntegral(points.isEmpty() ? QStringLiteral("0") : points);
}

void MCIntegralView::setIntegral(const QString& points)
{
    // Empty text keeps the figure already shown, and a call before creatUI does nothing.
    if (points.isEmpty() || !m_scoreLabel)
        return;
    const qreal width = platform::Screen::main().width();
    const QSizeF size = StringAdditions::measureTextSize(points, platform::Font::system(40), width - 17);
    ComponentFactory::place(
        m_scoreLabel, QRectF((width - size.width()) / 2, (100 - size.height()) / 2, size.width(), size.height()), view);
    // The unit starts 10 past the figure and ends 8 above its bottom: for a figure 48 high, y is
    // 100 - 18 - 26 - 8 = 48, so it ends at 66 against 74.
    ComponentFactory::place(
        unitLabel, QRectF(width / 2 + size.width() / 2 + 10, 100 - 18 - (100 - size.height()) / 2 - 8, 50, 18), view);
    m_scoreLabel->setText(points);
}
