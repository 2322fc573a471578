/*
 * Builds the row of filter buttons and keeps their selection and arrows in step with taps. rebuild
 * finishes a new bar before it takes the old one's place; select and markCurrent then restyle the
 * existing buttons, which button and setArrow find by tag. m_tapped and m_arrow outlive a rebuild
 * and decide which way the next tap turns an arrow.
 */
#include "home/MarketFilterBar.h"

#include "common/ComponentFactory.h"
#include "common/MCNavBaseViewController.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

#include <QFontMetricsF>

namespace {

using M = MarketFilterBar;

constexpr qreal kBarTop = 64;
// The bar ends at 64 + 40 = 104, the kPanelTop of MarketFilterPanels.cpp, so these must change
// together.
constexpr qreal kBarHeight = 40;
const QString kArrowIdle = QStringLiteral("下拉非当前");
const QString kArrowCurrent = QStringLiteral("下拉当前");
const QString kArrowOpen = QStringLiteral("收起");
const QColor kOrange(255, 123, 50);

} // namespace

// m_tapped starts at 0, so m_arrow has to start as kArrowCurrent for a first tap on button 0 to
// turn its arrow to kArrowOpen.
MarketFilterBar::MarketFilterBar(MCNavBaseViewController* screen, const QStringList& titles)
    : m_screen(screen)
    , m_titles(titles)
    , m_arrow(kArrowCurrent)
{
}

void MarketFilterBar::rebuild(int marked, const TapHandler& onTap)
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    const qreal W = screen.width();
    const qreal H = screen.height();
    // A width of 320 gives (320 - 30) / 4 = 72.5 here, and nine such buttons take 652.5, so part
    // of the bar is reached by scrolling.
    if (H == 480 || platform::Screen::main().currentModeSize() == QSizeF(640, 1136))
        m_buttonWidth = (W - 30) / 4;
    else if (H == 667)
        m_buttonWidth = (W - 40) / 5;
    else if (H == 736)
        m_buttonWidth = (W - 40) / 6;
    else
        m_buttonWidth = (W - 40) / 5;

    platform::View* bar = ComponentFactory::viewWithFrame(QRectF(0, kBarTop, W, kBarHeight), nullptr);
    bar->setBackgroundColor(QColor(244, 244, 245));
    m_scrollView = ComponentFactory::scrollViewWithFrame(
        QRectF(0, 0, W, kBarHeight), QSizeF(M::kButtonCount * m_buttonWidth, kBarHeight), m_screen, bar);
    m_scrollView->setShowsHorizontalScrollIndicator(false);

    const QFont font = platform::Font::system(16);
    for (int i = 0; i < m_titles.size(); ++i) {
        platform::Button* button = ComponentFactory::buttonWithType(
            platform::Button::Type::Custom, QRectF(i * m_buttonWidth, 0, m_buttonWidth, kBarHeight), m_screen,
            M::kButtonTagBase + i, m_titles.at(i), Qt::black, kOrange, onTap, m_scrollView->contentView());
        button->setTitleFont(font);
        const qreal titleWidth = QFontMetricsF(font)
                                     .boundingRect(QRectF(0, 0, m_buttonWidth, kBarHeight), Qt::TextWordWrap,
                                                   m_titles.at(i))
                                     .width();
        // Placed as if the title is centred: a title 32 wide in a button of 67 ends at 32 + 17.5 =
        // 49.5, and the arrow starts 2 further on. 17.25 centres a height of 5.5 in the bar's 40.
        platform::ImageView* arrow = ComponentFactory::imageViewWithFrame(
            QRectF(titleWidth + (m_buttonWidth - titleWidth) / 2 + 2, 17.25, 7.5, 5.5),
            platform::Image::named(kArrowIdle, QSizeF(7.5, 5.5)), button);
        platform::setTag(arrow, M::kArrowTagBase + i);
    }
    // Both lookups go through m_scrollView, which is already the new one. marked has to be the
    // index of a title, since its button is dereferenced.
    setArrow(marked, kArrowCurrent);
    button(marked)->setSelected(true);
    ComponentFactory::viewWithFrame(QRectF(0, kBarHeight - 1, W, 1), bar)->setBackgroundColor(QColor(201, 200, 204));

    // deleteLater waits for the event loop, so the old bar is hidden at once to keep it from
    // showing along with the new one.
    if (m_view) {
        m_view->hide();
        m_view->deleteLater();
    }
    m_view = bar;
    ComponentFactory::place(bar, bar->geometry(), m_screen->view());
}

void MarketFilterBar::revealLater(int k)
{
    // A rebuild may delete this bar before the queued call runs; the QPointer is then null and
    // nothing scrolls.
    QPointer<platform::ScrollView> bar = m_scrollView;
    const QRectF end(k * m_buttonWidth, 0, m_buttonWidth, kBarHeight);
    platform::Dispatch::async(m_screen, [bar, end] {
        if (bar)
            bar->scrollRectToVisible(end, true);
    });
}

void MarketFilterBar::select(platform::Button* sender)
{
    const int k = platform::tag(sender) - M::kButtonTagBase;
    // Coming from another button, three taps on button 2 give open, current, open; a tap on button
    // 3 then gives open whatever came before.
    const QString arrow = (k != m_tapped || m_arrow == kArrowCurrent) ? kArrowOpen : kArrowCurrent;
    m_arrow = arrow;
    m_tapped = k;
    for (int i = 0; i < M::kButtonCount; ++i) {
        if (platform::Button* b = button(i))
            b->setSelected(false);
        setArrow(i, kArrowIdle);
    }
    sender->setSelected(true);
    setArrow(k, arrow);
}

void MarketFilterBar::markCurrent(int k)
{
    if (platform::Button* b = button(k))
        b->setSelected(true);
    setArrow(k, kArrowCurrent);
    // Lets the next tap on the same button turn its arrow to open again. Other buttons stay as
    // select left them.
    m_arrow = kArrowCurrent;
}

platform::Button* MarketFilterBar::button(int index) const
{
    if (!m_scrollView)
        return nullptr;
    return qobject_cast<platform::Button*>(platform::viewWithTag(m_scrollView, M::kButtonTagBase + index));
}

void MarketFilterBar::setArrow(int index, const QString& image)
{
    platform::Button* b = button(index);
    if (auto* arrow = b ? qobject_cast<platform::ImageView*>(platform::viewWithTag(b, M::kArrowTagBase + index))
                        : nullptr)
        arrow->setImage(platform::Image::named(image, QSizeF(7.5, 5.5)));
}
