/*
 * Runs a sheet through opening, closing and removal, with closing_ guarding the way out. show()
 * places the overlay over the host, takes focus and slides the panel up; a backdrop press or
 * Escape goes through backdropTapped(), which calls close() and then the handler. close() slides
 * the panel down and dismisses at the end, or at once when animations are off or the sheet is not
 * visible.
 */
#include "platform/BottomSheet.h"

#include "platform/Animation.h"
#include "platform/OverlayHost.h"
#include "platform/View.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>

namespace platform {

BottomSheet::BottomSheet(QWidget* content, int height)
    : height_(qMax(0, height))
{
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("bottomSheetPanel"));
    View::fillBackground(panel_, Qt::white);
    setContentView(content);
}

BottomSheet::~BottomSheet() = default;

QWidget* BottomSheet::contentView() const
{
    return content_;
}

void BottomSheet::setContentView(QWidget* content)
{
    // Setting the same widget again must not delete it. Because content_ is a QPointer, content
    // destroyed elsewhere reads as null and the delete below does nothing.
    if (content_ == content)
        return;
    delete content_;
    content_ = content;
    if (content) {
        content->setParent(panel_);
        content->setGeometry(panel_->rect());
        content->show();
    }
}

int BottomSheet::panelHeight() const
{
    return height_;
}

void BottomSheet::setPanelHeight(int height)
{
    height_ = qMax(0, height);
    fitToHost();
}

void BottomSheet::setBackdropTapHandler(std::function<void()> handler)
{
    backdropHandler_ = std::move(handler);
}

void BottomSheet::show(QWidget* host)
{
    closing_ = false;
    showOver(host);
    // Keys go to the sheet, not to the screen underneath.
    if (content_)
        content_->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
    if (!Animation::enabled())
        return;
    OverlayHost::fadeIn(this);
    auto* slide = new QPropertyAnimation(panel_, "pos", this);
    slide->setDuration(Animation::durationMs());
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->setStartValue(QPoint(0, height()));
    slide->setEndValue(panelRect().topLeft());
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void BottomSheet::close()
{
    if (closing_)
        return;
    // Set before willClose(), so a close() called from there returns at once.
    closing_ = true;
    willClose();
    if (!Animation::enabled() || !isVisible()) {
        dismiss();
        return;
    }
    // Modal until gone, but no second tap lands while the panel slides away.
    panel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* slide = new QPropertyAnimation(panel_, "pos", this);
    slide->setDuration(Animation::durationMs());
    slide->setEasingCurve(QEasingCurve::InCubic);
    slide->setStartValue(panel_->pos());
    slide->setEndValue(QPoint(0, height()));
    connect(slide, &QPropertyAnimation::finished, this, &BottomSheet::dismiss);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

bool BottomSheet::isClosing() const
{
    return closing_;
}

QRect BottomSheet::panelRect() const
{
    // In a sheet 500 high, a height of 350 puts the panel's top at 150; a height of 700 is cut to
    // 500 and the top is 0.
    const int panelHeight = qMin(height_, height());
    return QRect(0, height() - panelHeight, width(), panelHeight);
}

QWidget* BottomSheet::panel() const
{
    return panel_;
}

void BottomSheet::backdropTapped()
{
    close();
    if (backdropHandler_) {
        // Run from a local, so a handler that installs another does not destroy itself in
        // mid-call.
        const auto handler = std::move(backdropHandler_);
        handler();
    }
}

void BottomSheet::fitToHost()
{
    if (host())
        setGeometry(host()->rect());
    // While closing, only the size follows the host: setting the position too would pull the panel
    // back up against the slide.
    if (!closing_)
        panel_->setGeometry(panelRect());
    else
        panel_->resize(panelRect().size());
    if (content_)
        content_->setGeometry(panel_->rect());
}

void BottomSheet::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (!closing_ && !panel_->geometry().contains(event->position().toPoint()))
        backdropTapped();
}

void BottomSheet::keyPressEvent(QKeyEvent* event)
{
    // Modal: no key goes on to the window underneath.
    event->accept();
    if (event->key() == Qt::Key_Escape && !closing_)
        backdropTapped();
}

bool BottomSheet::focusNextPrevChild(bool next)
{
    QList<QWidget*> stops;
    for (QWidget* widget : panel_->findChildren<QWidget*>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(this) && widget->isEnabled()
            && !widget->focusProxy())
            stops << widget;
    }
    // With nothing to focus, Tab still counts as handled, so focus does not move out to the host.
    if (stops.isEmpty())
        return true;
    // Focus outside the list gives -1 and starts at the first stop. Going back adds count - 1 so
    // the remainder is not negative: with three stops, back from 0 is (0 + 2) % 3 = 2.
    const int current = int(stops.indexOf(focusWidget()));
    const int count = int(stops.size());
    const int target = current < 0 ? 0 : (current + (next ? 1 : count - 1)) % count;
    stops[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace platform
