/*
 * Draws a scrolling column of rows and turns wheel, drag, click and key input into a selected row.
 * Two values carry the state: selected_ is the chosen row, or -1 when there are no rows, and
 * offset_ is the scroll in pixels, equal to row times row height when that row sits in the central
 * band. A selection changes selected_ at once, while offset_ may still be gliding there. Only user
 * input emits rowSelected; selection by code is silent.
 */
#include "platform/PickerWheel.h"

#include "platform/Animation.h"
#include "platform/Font.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace platform {

namespace {

// A press that moves less than this is a click on a row.
constexpr qreal kDragThreshold = 6;
constexpr int kWheelNotch = 120;
constexpr int kSettleMs = 180;
const QColor kBandLine(200, 199, 204);

} // namespace

PickerWheel::PickerWheel(QWidget* parent)
    : QWidget(parent)
    , font_(Font::system(18))
{
    setFocusPolicy(Qt::StrongFocus);
    // Keeps mouse events on the wheel from reaching its parents.
    setAttribute(Qt::WA_NoMousePropagation);
    settle_ = new QVariantAnimation(this);
    settle_->setDuration(kSettleMs);
    settle_->setEasingCurve(QEasingCurve::OutCubic);
    connect(settle_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        offset_ = value.toReal();
        update();
    });
}

PickerWheel::~PickerWheel() = default;

QStringList PickerWheel::rows() const
{
    return rows_;
}

void PickerWheel::setRows(const QStringList& rows, int selectedRow)
{
    rows_ = rows;
    selected_ = -2; // forces the selection below to take
    selectRow(selectedRow, false);
}

int PickerWheel::count() const
{
    return int(rows_.size());
}

int PickerWheel::selectedRow() const
{
    return selected_;
}

QString PickerWheel::selectedText() const
{
    // An index of -1 yields an empty text.
    return rows_.value(selected_);
}

void PickerWheel::selectRow(int row, bool animated)
{
    // With five rows, 9 becomes 4 and -3 becomes 0. The empty case is split off because qBound
    // needs its lower limit not to exceed the upper.
    const int clamped = rows_.isEmpty() ? -1 : qBound(0, row, count() - 1);
    selected_ = clamped;
    moveTo(offsetOf(qMax(0, clamped)), animated);
}

void PickerWheel::setRowFont(const QFont& font)
{
    font_ = font;
    update();
}

void PickerWheel::setTextColor(const QColor& color)
{
    textColor_ = color;
    update();
}

int PickerWheel::rowAt(const QPoint& point) const
{
    const qreal bandTop = (height() - kRowHeight) / 2.0;
    // Floor, not a plain cast, which would round a point just above row 0 into it. With height
    // 200, rows 40 tall and offset 40, y 100 gives 1.5, so row 1; y 30 gives -0.25, so no row.
    const int row = int(std::floor((point.y() - bandTop + offset_) / kRowHeight));
    return row >= 0 && row < count() ? row : -1;
}

QSize PickerWheel::sizeHint() const
{
    return QSize(100, 5 * kRowHeight);
}

qreal PickerWheel::offsetOf(int row) const
{
    return qreal(row) * kRowHeight;
}

void PickerWheel::moveTo(qreal offset, bool animated)
{
    // Stopped first, or a running glide would overwrite the offset set below.
    settle_->stop();
    // qFuzzyCompare is relative and unreliable against zero, which is the offset of row 0, hence
    // the 1 added to both sides.
    if (animated && Animation::enabled() && isVisible() && !qFuzzyCompare(offset + 1, offset_ + 1)) {
        settle_->setStartValue(offset_);
        settle_->setEndValue(offset);
        settle_->start();
        return;
    }
    offset_ = offset;
    update();
}

void PickerWheel::userSelect(int row)
{
    if (rows_.isEmpty())
        return;
    const int previous = selected_;
    selectRow(row, true);
    // Compared after clamping, so pushing past the first or last row emits nothing.
    if (selected_ != previous)
        emit rowSelected(selected_);
}

void PickerWheel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font_);
    const qreal bandTop = (height() - kRowHeight) / 2.0;
    const qreal halfHeight = height() / 2.0;
    for (int row = 0; row < count(); ++row) {
        const qreal top = bandTop + row * kRowHeight - offset_;
        if (top + kRowHeight < 0 || top > height())
            continue;
        // Rows fade and shrink towards the wheel's rims, as on a drum.
        const qreal distance = qMin(1.0, std::abs(top + kRowHeight / 2.0 - halfHeight) / halfHeight);
        QColor colour = textColor_;
        // The fade grows with the square of the distance: full alpha at the centre, about 79%
        // halfway out and 15% at the rim.
        colour.setAlphaF(float(colour.alphaF() * (1.0 - 0.85 * distance * distance)));
        painter.setPen(colour);
        painter.drawText(QRectF(4, top, width() - 8, kRowHeight), Qt::AlignCenter, rows_[row]);
    }
    painter.setPen(QPen(kBandLine, 1));
    painter.drawLine(QPointF(0, bandTop), QPointF(width(), bandTop));
    painter.drawLine(QPointF(0, bandTop + kRowHeight), QPointF(width(), bandTop + kRowHeight));
}

void PickerWheel::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (rows_.isEmpty())
        return;
    // Fine-grained wheels send parts of a notch; a row turns once a whole notch has come.
    wheelRemainder_ += event->angleDelta().y();
    // Division truncates towards zero, so both directions behave alike: three steps of 50 turn one
    // row and leave 30, and -150 turns one row the other way and leaves -30.
    const int notches = wheelRemainder_ / kWheelNotch;
    if (notches == 0)
        return;
    wheelRemainder_ -= notches * kWheelNotch;
    // Turning the wheel away from the user brings the rows above into the band.
    userSelect(selected_ - notches);
}

void PickerWheel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    // Catches a gliding wheel where it is, so a drag starts from the offset on screen.
    settle_->stop();
    pressed_ = true;
    dragging_ = false;
    pressPos_ = event->position();
    pressOffset_ = offset_;
}

void PickerWheel::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!pressed_)
        return;
    const qreal dy = event->position().y() - pressPos_.y();
    // Once a drag has begun, coming back within the threshold does not turn it into a click again.
    if (!dragging_ && std::abs(dy) < kDragThreshold)
        return;
    dragging_ = true;
    // A little room past the first and last rows, as the drum gives.
    const qreal last = offsetOf(qMax(0, count() - 1));
    // Dragging down lowers the offset and so brings earlier rows into the band.
    offset_ = qBound(-kRowHeight * 1.5, pressOffset_ - dy, last + kRowHeight * 1.5);
    update();
}

void PickerWheel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!pressed_)
        return;
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        if (rows_.isEmpty()) {
            moveTo(0, true);
            return;
        }
        // With rows 40 tall, offset 95 rounds to row 2. An overshoot of -60 rounds to -2 and is
        // clamped to row 0 below.
        const int nearest = int(std::lround(offset_ / kRowHeight));
        const int previous = selected_;
        // Settles from where the drag left it, even when the row is the same.
        selected_ = qBound(0, nearest, count() - 1);
        moveTo(offsetOf(selected_), true);
        if (selected_ != previous)
            emit rowSelected(selected_);
        return;
    }
    // A click selects the row drawn under the pointer; one beyond the rows selects nothing.
    const int row = rowAt(event->position().toPoint());
    if (row >= 0)
        userSelect(row);
}

void PickerWheel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        // Steps may run out of range here, since selectRow() clamps them.
        userSelect(selected_ - 1);
        break;
    case Qt::Key_Down:
        userSelect(selected_ + 1);
        break;
    case Qt::Key_PageUp:
        userSelect(selected_ - 5);
        break;
    case Qt::Key_PageDown:
        userSelect(selected_ + 5);
        break;
    case Qt::Key_Home:
        userSelect(0);
        break;
    case Qt::Key_End:
        userSelect(count() - 1);
        break;
    default:
        // Leaves other keys to the base class, which ignores them so that a parent can handle
        // them.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace platform
