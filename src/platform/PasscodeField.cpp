/*
 * Holds a numeric code in one private buffer and paints only dots for it. Typed characters and
 * pastes both go through enter(), which checks them, appends what fits and emits countChanged()
 * before completed(). Backspace and wipe() overwrite characters before dropping them. That works
 * only while the digits stay in one unshared buffer, which is why space is reserved up front and
 * code() hands out a copy.
 */
#include "platform/PasscodeField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {

constexpr int kBoxSide = 44;
const QColor kBorder(204, 204, 204);
constexpr qreal kDotRadius = 6;

// Compares with the ASCII range because QChar::isDigit() also accepts digits of other scripts,
// such as full-width ones.
bool isAsciiDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

// A length below 1 becomes 1, so paintEvent() never divides by zero and an empty field never
// counts as complete.
PasscodeField::PasscodeField(int length, QWidget* parent)
    : QWidget(parent)
    , length_(qMax(1, length))
{
    setFocusPolicy(Qt::StrongFocus);
    // No input method: it would see (and might remember) what is typed.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAccessibleName(QStringLiteral("密码"));
    digits_.reserve(length_);
}

PasscodeField::~PasscodeField()
{
    // Not clear(), which would emit a signal from an object being destroyed.
    wipe();
}

int PasscodeField::count() const
{
    return int(digits_.size());
}

bool PasscodeField::isComplete() const
{
    return digits_.size() == length_;
}

QString PasscodeField::code() const
{
    // This constructor copies the characters. With a shared buffer, wipe() would detach first and
    // overwrite its own new copy, leaving the digits in the old one.
    return isComplete() ? QString(digits_.constData(), digits_.size()) : QString();
}

void PasscodeField::clear()
{
    const bool had = !digits_.isEmpty();
    wipe();
    update();
    if (had)
        emit countChanged(0);
}

void PasscodeField::setEntryEnabled(bool enabled)
{
    enabled_ = enabled;
}

QSize PasscodeField::sizeHint() const
{
    return QSize(length_ * kBoxSide, kBoxSide);
}

void PasscodeField::wipe()
{
    // Overwrite in place before letting go, so the digits do not linger in freed memory.
    for (QChar& c : digits_)
        c = QChar(u'\0');
    digits_.clear();
    digits_.reserve(length_);
}

void PasscodeField::enter(const QString& text)
{
    if (!enabled_ || !isAsciiDigits(text) || isComplete())
        return;
    // With 4 of 6 boxes filled, pasting 12345 adds 12 and drops 345.
    digits_.append(text.left(length_ - count()));
    update();
    emit countChanged(count());
    // Asked afresh, since a countChanged() listener may have cleared the field.
    if (isComplete())
        emit completed(code());
}

void PasscodeField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Boxes are square and centred: at 300 by 44 with 6 boxes, the side is min(44, 50) = 44, the
    // row 264 wide and its left edge at 18.
    const qreal side = qMin(qreal(height()), qreal(width()) / length_);
    const QRectF boxes((width() - side * length_) / 2.0, (height() - side) / 2.0, side * length_, side);
    painter.fillRect(boxes, Qt::white);
    painter.setPen(QPen(kBorder, 1));
    painter.drawRect(boxes.adjusted(0.5, 0.5, -0.5, -0.5));
    for (int i = 1; i < length_; ++i) {
        const qreal x = boxes.left() + i * side;
        painter.drawLine(QPointF(x, boxes.top()), QPointF(x, boxes.bottom()));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int i = 0; i < count(); ++i) {
        const QPointF centre(boxes.left() + (i + 0.5) * side, boxes.center().y());
        painter.drawEllipse(centre, kDotRadius, kDotRadius);
    }
}

void PasscodeField::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        if (const QClipboard* clipboard = QGuiApplication::clipboard())
            enter(clipboard->text().trimmed());
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        event->accept();
        if (enabled_ && !digits_.isEmpty()) {
            digits_[digits_.size() - 1] = QChar(u'\0');
            digits_.chop(1);
            update();
            emit countChanged(count());
        }
        return;
    }
    const QString text = event->text();
    // A printable character is accepted even when enter() refuses it, so a stray letter does not
    // travel on to the parent.
    if (text.size() == 1 && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        enter(text);
        return;
    }
    // Enter, Escape and the like are the sheet's.
    QWidget::keyPressEvent(event);
}

void PasscodeField::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    setFocus(Qt::MouseFocusReason);
}

void PasscodeField::hideEvent(QHideEvent* event)
{
    clear();
    QWidget::hideEvent(event);
}

} // namespace platform
