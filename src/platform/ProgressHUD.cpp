/*
 * Covers a parent widget with an overlay and moves it through showing, hiding and optional
 * self-removal. Setters store state and run layoutContent() or update(); layoutContent() works out
 * the rectangles that paintEvent() later draws and places the child widgets. show() and hide()
 * share one fade animation and one hide timer, so each first stops whatever the other left
 * running. Every completed hide ends in finishHiding(), which tells listeners before it may delete
 * the overlay. m_showing turns false as soon as hiding starts, while the widget itself stays
 * visible until the fade ends.
 */
#include "platform/ProgressHUD.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/Animation.h"
#include "platform/Delay.h"
#include "platform/Font.h"
#include "platform/ProgressHUDDelegate.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>
#include <QVariantAnimation>

namespace platform {

namespace {

constexpr int kMargin = 20;
constexpr int kPadding = 4;
constexpr int kIndicatorSide = 37;
constexpr int kBarWidth = 120;
constexpr int kBarHeight = 10;
constexpr qreal kCornerRadius = 10;
const QColor kDarkBezel(0, 0, 0, 204);

} // namespace

ProgressHUD::ProgressHUD(QWidget* superview)
    : QWidget(superview)
    , m_bezelColor(kDarkBezel)
    , m_contentColor(Qt::white)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);

    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setFont(Font::boldSystem(16));
    m_label->hide();

    m_spinner = new ActivityIndicatorView(this);
    // Needs both the label and the spinner to exist, since it recolours the two of them.
    setContentColor(m_contentColor);

    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    // The flag is read when the timer fires, so the latest delayed hide decides whether it fades.
    connect(m_hideTimer, &QTimer::timeout, this, [this] { hide(m_hideAnimated); });

    m_fade = new QVariantAnimation(this);
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOpacity(value.toReal()); });

    // An explicit hide keeps Qt from showing this child along with its superview; only show()
    // brings it up.
    QWidget::hide();
    if (superview) {
        // The filter is how the overlay learns of the superview's resizes; finishHiding() takes it
        // off again before a removal.
        superview->installEventFilter(this);
        setGeometry(superview->rect());
        raise();
    }
}

ProgressHUD::~ProgressHUD() = default;

ProgressHUD* ProgressHUD::showHUDAddedTo(QWidget* view, bool animated)
{
    auto* hud = new ProgressHUD(view);
    hud->show(animated);
    return hud;
}

ProgressHUD* ProgressHUD::HUDForView(QWidget* view)
{
    if (!view)
        return nullptr;
    const QObjectList kids = view->children();
    // Qt moves a raised widget to the end of its parent's child list, so walking backwards meets
    // the topmost overlay first.
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        if (auto* hud = qobject_cast<ProgressHUD*>(*it))
            return hud;
    }
    return nullptr;
}

bool ProgressHUD::hideHUDForView(QWidget* view, bool animated)
{
    ProgressHUD* hud = HUDForView(view);
    if (!hud)
        return false;
    // An overlay already fading out keeps its own removal setting; the result is still true,
    // because one was found.
    if (hud->isShowing())
        hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

void ProgressHUD::setMode(Mode mode)
{
    m_mode = mode;
    // A mode changed while shown (determinate progress, then a wait) turns the spinner on or off.
    if (m_showing && mode == Mode::Indeterminate)
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
    layoutContent();
}

void ProgressHUD::setProgress(float progress)
{
    // Out-of-range values are clamped, so 1.7 is stored as 1. The signal goes out even when the
    // value has not changed.
    m_progress = qBound(0.0f, progress, 1.0f);
    if (m_mode == Mode::Determinate || m_mode == Mode::DeterminateBar)
        update(m_indicator);
    emit progressChanged(m_progress);
}

QString ProgressHUD::labelText() const
{
    return m_label->text();
}

void ProgressHUD::setLabelText(const QString& text)
{
    m_label->setText(text);
    layoutContent();
}

void ProgressHUD::setCustomView(QWidget* view)
{
    if (m_customView == view)
        return;
    // The old view goes before the new one is stored. The QPointer also copes with a view that was
    // destroyed elsewhere, as it is null by then and deleting null does nothing.
    delete m_customView;
    m_customView = view;
    if (view) {
        // Reparenting hides a widget, so the view appears only once layoutContent() makes it
        // visible, and only in custom-view mode.
        view->setParent(this);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    layoutContent();
}

void ProgressHUD::setBezelColor(const QColor& color)
{
    m_bezelColor = color;
    update();
}

void ProgressHUD::setContentColor(const QColor& color)
{
    m_contentColor = color;
    QPalette labelPalette = m_label->palette();
    labelPalette.setColor(QPalette::WindowText, color);
    m_label->setPalette(labelPalette);
    m_spinner->setColor(color);
    update();
}

void ProgressHUD::setDimBackground(bool dim)
{
    m_dimBackground = dim;
    update();
}

void ProgressHUD::setUserInteractionEnabled(bool enabled)
{
    m_userInteraction = enabled;
    // Mouse events pass through when interaction is off and also whenever the overlay is not
    // showing, so enabling interaction during a fade-out does not make it catch taps again.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled || !m_showing);
}

ProgressHUDDelegate* ProgressHUD::delegate() const
{
    return liveDelegate();
}

void ProgressHUD::setDelegate(ProgressHUDDelegate* delegate)
{
    m_delegate = delegate;
    // Finds the QObject side of the delegate, if it has one, so that the QPointer can notice its
    // destruction.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    // Remembers that there was a QObject. Without this flag a destroyed delegate would look the
    // same as one that was never a QObject, as both leave the pointer null.
    m_delegateIsObject = m_delegateObject != nullptr;
}

ProgressHUDDelegate* ProgressHUD::liveDelegate() const
{
    // A delegate that is no QObject cannot be tracked, so it must outlive the overlay or be reset
    // by its owner.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void ProgressHUD::show(bool animated)
{
    m_hideTimer->stop();
    m_fade->stop();
    // Stopping the fade does not emit finished, so the link made by hide() would still be waiting.
    // Left in place, it would run finishHiding() at the end of the coming fade-in and hide the
    // overlay again.
    QObject::disconnect(m_fadeOutDone);
    m_showing = true;
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_userInteraction);
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    layoutContent();
    raise();
    QWidget::show();
    if (m_mode == Mode::Indeterminate)
        m_spinner->startAnimating();
    if (animated && Animation::enabled()) {
        m_fade->setDuration(Animation::durationMs());
        // A fade-out caught halfway, say at 0.4, turns back from 0.4 without a jump; from full
        // opacity the fade-in starts at 0.
        m_fade->setStartValue(m_opacity < 1 ? m_opacity : 0.0);
        m_fade->setEndValue(1.0);
        m_fade->start();
    } else {
        setOpacity(1);
    }
}

void ProgressHUD::hide(bool animated)
{
    // Runs before the early return, so even a call on an overlay already on its way out cancels a
    // pending delayed hide.
    m_hideTimer->stop();
    if (!m_showing)
        return;
    m_showing = false;
    // On its way out: the next tap goes to what lies below, not to a fading overlay.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fade->stop();
    if (animated && Animation::enabled()) {
        m_fade->setDuration(Animation::durationMs());
        m_fade->setStartValue(m_opacity);
        m_fade->setEndValue(0.0);
        // The connection is kept so that show() can cut it, and it fires once, so later fades do
        // not end in finishHiding().
        m_fadeOutDone = connect(m_fade, &QVariantAnimation::finished, this, &ProgressHUD::finishHiding,
                                Qt::SingleShotConnection);
        m_fade->start();
    } else {
        finishHiding();
    }
}

void ProgressHUD::hide(bool animated, double afterDelay)
{
    // A zero or negative delay hides at once, and that call also stops the timer of an earlier
    // delayed hide.
    if (afterDelay <= 0) {
        hide(animated);
        return;
    }
    m_hideAnimated = animated;
    m_hideTimer->start(Delay::milliseconds(afterDelay));
}

void ProgressHUD::finishHiding()
{
    QWidget::hide();
    m_spinner->stopAnimating();
    // Restores full opacity while hidden, which drops the effect and makes the next animated
    // show() start from 0.
    setOpacity(1);
    emit wasHidden(this);
    if (ProgressHUDDelegate* d = liveDelegate())
        d->hudWasHidden(this);
    // Listeners have just run and may have shown the overlay again; m_showing is then true and the
    // removal is skipped.
    if (m_removeOnHide && !m_showing) {
        // The filter must come off before the parent is cleared, as parentWidget() is the only way
        // to reach the superview.
        if (QWidget* superview = parentWidget())
            superview->removeEventFilter(this);
        setParent(nullptr);
        // Deletion is deferred because this can run inside a signal of the fade, which is a child
        // of the overlay.
        deleteLater();
    }
}

void ProgressHUD::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    if (opacity >= 1) {
        // At full opacity the effect is removed, and Qt deletes it, so painting no longer goes
        // through an offscreen step; the next fade creates a new one.
        setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

// Sizes the box around the indicator and the text, then stacks them from the top. For example, a
// spinner of 37 and a label of 100 × 20 in a 320 × 480 overlay give a content of 100 × 61 and a
// box of 140 × 101 at (90, 189). The spinner then sits at (141, 209) and the label at y = 250.
void ProgressHUD::layoutContent()
{
    const QSize bounds = size();
    QSize indicator;
    if (m_mode == Mode::Indeterminate || m_mode == Mode::Determinate) {
        indicator = QSize(kIndicatorSide, kIndicatorSide);
    } else if (m_mode == Mode::DeterminateBar) {
        indicator = QSize(kBarWidth, kBarHeight);
    } else if (m_mode == Mode::CustomView && m_customView) {
        const QSize hint = m_customView->sizeHint();
        // A plain QWidget has no valid size hint, so its current size is used instead.
        indicator = hint.isValid() && !hint.isEmpty() ? hint : m_customView->size();
    }
    if (m_customView)
        m_customView->setVisible(m_mode == Mode::CustomView);

    const bool hasText = !m_label->text().isEmpty();
    QSize labelSize;
    if (hasText) {
        // Four margins: two inside the box and two outside it. A width of 320 leaves 240 for text,
        // so the box is at most 280 wide.
        const int maxWidth = qMax(1, bounds.width() - 4 * kMargin);
        const QFontMetrics metrics(m_label->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, maxWidth, 10000), Qt::TextWordWrap | Qt::AlignCenter,
                                                  m_label->text());
        labelSize = QSize(qMin(maxWidth, needed.width() + 2), needed.height());
    }
    m_label->setVisible(hasText);

    const int contentWidth = qMax(indicator.width(), labelSize.width());
    int contentHeight = indicator.height() + labelSize.height();
    if (!indicator.isEmpty() && hasText)
        contentHeight += kPadding;
    const QSize bezel(contentWidth + 2 * kMargin, contentHeight + 2 * kMargin);
    m_bezel = QRect(QPoint((bounds.width() - bezel.width()) / 2, (bounds.height() - bezel.height()) / 2), bezel);

    int y = m_bezel.top() + kMargin;
    // Stays empty for text and custom views, which makes paintProgress() return at once.
    m_indicator = QRect();
    if (!indicator.isEmpty()) {
        const QRect slot(m_bezel.left() + (bezel.width() - indicator.width()) / 2, y, indicator.width(),
                         indicator.height());
        if (m_mode != Mode::CustomView)
            m_indicator = slot;
        if (m_mode == Mode::Indeterminate)
            m_spinner->setGeometry(slot);
        else if (m_customView)
            m_customView->setGeometry(slot);
        y += indicator.height() + (hasText ? kPadding : 0);
    }
    if (hasText)
        m_label->setGeometry(m_bezel.left() + (bezel.width() - labelSize.width()) / 2, y, labelSize.width(),
                             labelSize.height());
    update();
}

bool ProgressHUD::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        // Called explicitly because the new geometry alone does not recompute the box. The base
        // filter's result is then returned, so the superview still handles its own resize.
        layoutContent();
    }
    return QWidget::eventFilter(watched, event);
}

void ProgressHUD::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_dimBackground) {
        const QPointF centre = QRectF(rect()).center();
        // Clear in the centre and darkest at a radius of the shorter side. At 320 × 480 a corner
        // is about 288 from the centre, so it reaches roughly 90% of the final alpha.
        QRadialGradient gradient(centre, qMin(width(), height()));
        gradient.setColorAt(0, QColor(0, 0, 0, 0));
        gradient.setColorAt(1, QColor(0, 0, 0, 191));
        painter.fillRect(rect(), gradient);
    }
    QRectF box(m_bezel);
    painter.setPen(Qt::NoPen);
    if (m_bezelColor.lightness() > 200) {
        // A faint edge, so that a light box shows on a white screen.
        painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
        // Half a point inward puts the one-point edge on whole pixels and keeps it within the box.
        box.adjust(0.5, 0.5, -0.5, -0.5);
    }
    painter.setBrush(m_bezelColor);
    painter.drawRoundedRect(box, kCornerRadius, kCornerRadius);

    paintProgress(painter);
}

void ProgressHUD::paintProgress(QPainter& painter) const
{
    if (m_indicator.isEmpty())
        return;
    const QRectF slot(m_indicator);
    if (m_mode == Mode::Determinate) {
        // A faint full ring, the done part bright over it from twelve o'clock clockwise.
        const qreal line = 3;
        // A pen straddles its path, so the ring is inset by half the line width to stay inside the
        // slot: 37 becomes a diameter of 34.
        const QRectF ring = slot.adjusted(line / 2, line / 2, -line / 2, -line / 2);
        painter.setBrush(Qt::NoBrush);
        QColor faint(m_contentColor);
        faint.setAlpha(60);
        painter.setPen(QPen(faint, line));
        painter.drawEllipse(ring);
        painter.setPen(QPen(m_contentColor, line, Qt::SolidLine, Qt::FlatCap));
        // Qt counts angles in sixteenths of a degree, with negative spans running clockwise.
        // Progress 0.25 gives -1440, a quarter turn from the top.
        painter.drawArc(ring, 90 * 16, -qRound(m_progress * 360 * 16));
        painter.setFont(Font::boldSystem(10));
        painter.drawText(slot, Qt::AlignCenter, QStringLiteral("%1%").arg(qRound(m_progress * 100)));
    } else if (m_mode == Mode::DeterminateBar) {
        const qreal radius = slot.height() / 2;
        painter.setPen(QPen(m_contentColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(slot.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        const QRectF inner = slot.adjusted(2, 2, -2, -2);
        if (m_progress > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_contentColor);
            const qreal innerRadius = inner.height() / 2;
            // The fill is never narrower than it is high, so its ends stay round. The inner bar is
            // 116 × 6: progress 0.5 fills 58, while 0.01 would give 1.16 and is widened to 6.
            painter.drawRoundedRect(
                QRectF(inner.topLeft(), QSizeF(qMax(inner.height(), inner.width() * m_progress), inner.height())),
                innerRadius, innerRadius);
        }
    }
}

void ProgressHUD::mousePressEvent(QMouseEvent* event)
{
    // Accepting the event stops Qt from passing it on to the superview; the release below is held
    // back likewise.
    event->accept();
}

void ProgressHUD::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

} // namespace platform
