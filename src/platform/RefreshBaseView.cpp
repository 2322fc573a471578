/*
 * Runs a pull-to-refresh control that lives in a scroll view's viewport and moves with its
 * content. Signals from the scroll view drive follow(), which places the control and, during a
 * drag, switches between Normal and Pulling; letting go while Pulling starts the refresh.
 * Refreshing widens the content inset to keep the control in view, and m_heldInset records how
 * much, so that endRefreshing() or detach() can give back the same amount. Which edge it sits on
 * and when it may refresh come from functions such as frameInContent() and canRefresh().
 */
#include "platform/RefreshBaseView.h"

#include "platform/Font.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/ScrollView.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTimer>

#include <cmath>

namespace platform {

namespace {

const QColor textColor(150, 150, 150);

QLabel* makeLabel(QWidget* parent, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColor);
    label->setPalette(palette);
    return label;
}

} // namespace

RefreshBaseView::RefreshBaseView(Qt::Orientation orientation)
    : m_orientation(orientation)
{
    // Drags that start on the control move the list under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_statusLabel = makeLabel(this, Font::boldSystem(13));
    // Side controls are narrow, so their text has to wrap.
    m_statusLabel->setWordWrap(orientation == Qt::Horizontal);
    m_spinTimer = new QTimer(this);
    // With 12 spokes, one full turn of the spinner takes 12 × 80 = 960 ms.
    m_spinTimer->setInterval(80);
    connect(m_spinTimer, &QTimer::timeout, this, [this] {
        ++m_spinStep;
        update();
    });
    resize(orientation == Qt::Vertical ? QSize(320, int(verticalThickness)) : QSize(int(horizontalThickness), 320));
    hide();
}

RefreshBaseView::~RefreshBaseView()
{
    detach();
}

qreal RefreshBaseView::thickness() const
{
    return m_orientation == Qt::Vertical ? verticalThickness : horizontalThickness;
}

void RefreshBaseView::addSecondaryLabel()
{
    if (m_secondaryLabel)
        return;
    m_secondaryLabel = makeLabel(this, Font::system(12));
    m_secondaryLabel->setWordWrap(m_orientation == Qt::Horizontal);
    layoutLabels();
}

void RefreshBaseView::setScrollView(ScrollView* scrollView)
{
    if (scrollView == m_scrollView)
        return;
    // Leaves the previous scroll view first, which also returns its inset; passing null does no
    // more than this.
    free();
    if (!scrollView)
        return;
    m_scrollView = scrollView;
    setParent(scrollView->viewport());
    scrollView->attachRefreshView(this);
    auto followSlot = [this] { follow(); };
    // The connections are collected so that detach() can cut exactly these.
    m_connections << connect(scrollView, &ScrollView::contentOffsetChanged, this, followSlot)
                  << connect(scrollView, &ScrollView::contentSizeChanged, this, followSlot)
                  << connect(scrollView, &ScrollView::contentInsetChanged, this, followSlot)
                  << connect(scrollView, &ScrollView::boundsSizeChanged, this, followSlot)
                  << connect(scrollView, &ScrollView::draggingEnded, this, [this] {
                         if (m_state != State::Pulling)
                             return;
                         // Asked again on release, because the answer may have changed since the
                         // pull began.
                         if (canRefresh())
                             startRefreshing(false);
                         else
                             setState(State::Normal);
                     });
    // Reparenting hid the control, so it has to be shown again before it is placed.
    show();
    raise();
    follow();
}

void RefreshBaseView::free()
{
    if (!m_scrollView)
        return;
    detach();
    // detach() resets the state without touching the label, so the text is brought up to date
    // here.
    refreshTexts();
}

// No virtual calls here: it also runs from the destructor.
void RefreshBaseView::detach()
{
    ScrollView* scrollView = m_scrollView;
    if (!scrollView)
        return;
    // Cut first, so that the inset change below does not call back into follow().
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    // The inset is held only while refreshing. The state is then reset directly, with no
    // stateChanged signal.
    if (m_state == State::Refreshing)
        scrollView->setContentInset(scrollView->contentInset() - m_heldInset);
    m_heldInset = QMarginsF();
    m_spinTimer->stop();
    m_state = State::Normal;
    scrollView->detachRefreshView(this);
    m_scrollView = nullptr;
    hide();
}

void RefreshBaseView::follow()
{
    ScrollView* scrollView = m_scrollView;
    if (!scrollView)
        return;
    // Converts content coordinates to viewport coordinates: a frame at y = -60 with the offset at
    // -80 lands at y = 20.
    const QRectF frame = frameInContent().translated(-scrollView->contentOffset());
    setGeometry(QRect(qRound(frame.x()), qRound(frame.y()), qRound(frame.width()), qRound(frame.height())));
    // Only a drag by the user may change the state; scrolling by code or by momentum just moves
    // the control.
    if (m_state == State::Refreshing || !canRefresh() || !scrollView->isDragging())
        return;
    const bool farEnough = pulledDistance() >= thickness();
    if (m_state == State::Normal && farEnough)
        setState(State::Pulling);
    else if (m_state == State::Pulling && !farEnough)
        setState(State::Normal);
}

void RefreshBaseView::setState(State state)
{
    // Refreshing is refused here, as it also needs the inset and the timer that startRefreshing()
    // sets up.
    if (state == m_state || state == State::Refreshing)
        return;
    changeState(state);
}

void RefreshBaseView::changeState(State state)
{
    const State previous = m_state;
    // Set before the text, the hook and the signal, so that all of them see the new state.
    m_state = state;
    refreshTexts();
    update();
    stateDidChange(previous);
    emit stateChanged(state);
}

// Callers make sure that a scroll view is attached and that no refresh is running; a second start
// would overwrite m_heldInset and lose the first inset.
void RefreshBaseView::startRefreshing(bool scrollIntoView)
{
    ScrollView* scrollView = m_scrollView;
    m_heldInset = refreshingInset();
    scrollView->setContentInset(scrollView->contentInset() + m_heldInset);
    m_spinTimer->start();
    changeState(State::Refreshing);
    if (scrollIntoView)
        scrollView->setContentOffset(refreshingOffset(), true);
    // Comes last, so a delegate that calls endRefreshing() straight away finds the refresh fully
    // set up.
    if (m_delegate)
        m_delegate->refreshViewBeginRefreshing(this);
}

void RefreshBaseView::beginRefreshing()
{
    if (!m_scrollView || m_state == State::Refreshing || !canRefresh())
        return;
    startRefreshing(true);
}

void RefreshBaseView::endRefreshing()
{
    if (m_state != State::Refreshing)
        return;
    ScrollView* scrollView = m_scrollView;
    m_spinTimer->stop();
    if (scrollView)
        scrollView->setContentInset(scrollView->contentInset() - m_heldInset);
    m_heldInset = QMarginsF();
    changeState(State::Normal);
    // With the inset gone the list may rest past its edge, so it springs back, unless the user is
    // still holding it.
    if (scrollView && !scrollView->isDragging())
        scrollView->springBack();
}

void RefreshBaseView::refreshTexts()
{
    m_statusLabel->setText(textForState(m_state));
}

void RefreshBaseView::layoutLabels()
{
    const int w = width();
    const int h = height();
    if (m_orientation == Qt::Vertical) {
        if (m_secondaryLabel) {
            m_statusLabel->setGeometry(0, 12, w, 20);
            m_secondaryLabel->setGeometry(0, 34, w, 18);
        } else {
            m_statusLabel->setGeometry(0, 0, w, h);
        }
        return;
    }
    // Side controls stack their lines under the mark, wrapped to the narrow width.
    const int top = 34;
    const int room = qMax(0, h - top);
    if (m_secondaryLabel) {
        m_statusLabel->setGeometry(2, top, w - 4, room / 2);
        // The second line takes the odd point: a room of 67 splits into 33 and 34.
        m_secondaryLabel->setGeometry(2, top + room / 2, w - 4, room - room / 2);
    } else {
        m_statusLabel->setGeometry(2, top, w - 4, room);
    }
}

void RefreshBaseView::resizeEvent(QResizeEvent*)
{
    layoutLabels();
}

void RefreshBaseView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The mark sits 100 left of the middle but at least 16 from the edge: x = 60 at a width of
    // 320, and 16 at a width of 200.
    const QPointF centre = m_orientation == Qt::Vertical ? QPointF(qMax(16.0, width() / 2.0 - 100), height() / 2.0)
                                                         : QPointF(width() / 2.0, 18);

    if (m_state == State::Refreshing) {
        constexpr int spokes = 12;
        for (int i = 0; i < spokes; ++i) {
            // Each step moves the brightest spoke back by one: number 11 at step 0, number 10 at
            // step 1. Opacity runs from 0.2 at age 0 to 1 at age 11.
            const int age = (i + m_spinStep) % spokes;
            const qreal angle = 2 * M_PI * i / spokes;
            const QPointF direction(std::cos(angle), std::sin(angle));
            QColor color(110, 110, 110);
            color.setAlphaF(0.2 + 0.8 * age / (spokes - 1));
            painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(centre + direction * 5, centre + direction * 10);
        }
        return;
    }
    if (!canRefresh())
        return;

    // The arrow points the way the user pulls; it turns round once letting go would refresh.
    qreal sign = atLeadingEdge() ? 1 : -1;
    if (m_state == State::Pulling)
        sign = -sign;
    const QPointF along = m_orientation == Qt::Vertical ? QPointF(0, sign) : QPointF(sign, 0);
    // The direction turned by a quarter, so the same arrow code serves all four directions.
    const QPointF across(-along.y(), along.x());
    const QPointF tip = centre + along * 11;
    QPainterPath arrow;
    arrow.moveTo(centre - along * 11);
    arrow.lineTo(tip);
    // Each barb starts 7 back from the tip and 6 to the side. Pointing down from a centre at y =
    // 30, the tip is at 41 and the barbs start at 34.
    arrow.moveTo(tip - along * 7 + across * 6);
    arrow.lineTo(tip);
    arrow.lineTo(tip - along * 7 - across * 6);
    painter.setPen(QPen(textColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(arrow);
}

} // namespace platform
