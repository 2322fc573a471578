/*
 * A plain-text editor that lets its delegate veto the user's edits after the fact. event and
 * viewportEvent mark user input; the resulting textChanged signal leads to contentsEdited, which
 * compares the document with m_accepted, the last agreed text, and either adopts the new text or
 * puts the old one back. The document has already changed when the delegate is asked, so m_asking
 * makes text() return the old text meanwhile. The focus handlers turn focus into one begin and one
 * end of editing, and the mouse handlers turn a left drag into scrolling.
 */
#include "platform/TextView.h"

#include "platform/Font.h"
#include "platform/TextViewDelegate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace platform {

TextView::TextView(QWidget* parent)
    : QTextEdit(parent)
{
    setFont(Font::system(12));
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    // A phone's text view scrolls without a desktop scroll bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Read before updatePalette, which writes this colour back into the palette.
    m_textColor = palette().color(QPalette::Text);
    updatePalette();
    connect(this, &QTextEdit::textChanged, this, &TextView::contentsEdited);
}

TextView::~TextView() = default;

TextViewDelegate* TextView::delegate() const
{
    // The raw pointer would dangle once a QObject delegate is destroyed; the flag tells that case
    // from a delegate that never was a QObject. One of the latter kind must be unset before it
    // goes.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void TextView::setDelegate(TextViewDelegate* delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

void TextView::setText(const QString& text)
{
    // This emits textChanged, through which contentsEdited takes the text over as accepted. Qt
    // also resets the undo history here.
    setPlainText(text);
}

void TextView::setTextColor(const QColor& color)
{
    m_textColor = color;
    updatePalette();
}

void TextView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    updatePalette();
}

Qt::Alignment TextView::textAlignment() const
{
    return document()->defaultTextOption().alignment();
}

void TextView::setTextAlignment(Qt::Alignment alignment)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

void TextView::setEditable(bool editable)
{
    // A read-only view begins no editing, but one already begun still reports its end, since
    // focusOutEvent looks only at m_editing.
    setReadOnly(!editable);
    setTextInteractionFlags(editable ? Qt::TextEditorInteraction : Qt::TextSelectableByMouse);
}

void TextView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
}

QSizeF TextView::contentSize() const
{
    const QSizeF document = this->document()->size();
    // The document's own margin is swapped for the inset: with a margin of 4, a document 48 high
    // holds 40 of text and reports 56.
    const qreal text = document.height() - 2 * this->document()->documentMargin();
    return {document.width(), text + 2 * kContentInset};
}

void TextView::setBorder(qreal width, const QColor& color)
{
    m_borderWidth = width;
    m_borderColor = color;
    viewport()->update();
}

void TextView::setKeyboardType(TextInputTraits::KeyboardType type)
{
    // The type is only a hint here; contentsEdited does not hold edits to acceptsEdit.
    m_keyboardType = type;
    setInputMethodHints(TextInputTraits::hints(type, TextInputTraits::AutocapitalizationType::Sentences,
                                               TextInputTraits::AutocorrectionType::Default));
}

bool TextView::event(QEvent* event)
{
    return TextInputTraits::handleMarkingUserInput(event, m_userEditing, [&] { return QTextEdit::event(event); });
}

bool TextView::viewportEvent(QEvent* event)
{
    // Mouse, drop and context menu events go to the viewport, keys and input-method text to the
    // view itself, so both entrances need the mark.
    return TextInputTraits::handleMarkingUserInput(event, m_userEditing,
                                                   [&] { return QTextEdit::viewportEvent(event); });
}

void TextView::wheelEvent(QWheelEvent* event)
{
    if (m_scrollEnabled)
        QTextEdit::wheelEvent(event);
}

void TextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragStart = event->position();
        m_dragStartValue = verticalScrollBar()->value();
        m_dragScrolling = false;
    }
    QTextEdit::mousePressEvent(event);
}

void TextView::mouseMoveEvent(QMouseEvent* event)
{
    // With scrolling off, a drag selects text in the usual way.
    if (!m_scrollEnabled || !(event->buttons() & Qt::LeftButton)) {
        QTextEdit::mouseMoveEvent(event);
        return;
    }
    // The finger moves the text: no selection is drawn out under it.
    const QPointF moved = event->position() - m_dragStart;
    if (!m_dragScrolling && std::abs(moved.y()) >= QApplication::startDragDistance())
        m_dragScrolling = true;
    // Measured from the press, so rounding does not add up: pressed at value 100 and moved up by
    // 30, the bar goes to 130. The bar clamps the value to its range.
    if (m_dragScrolling)
        verticalScrollBar()->setValue(m_dragStartValue - qRound(moved.y()));
    event->accept();
}

void TextView::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragScrolling = false;
    QTextEdit::mouseReleaseEvent(event);
}

void TextView::contentsEdited()
{
    const QString now = toPlainText();
    // Qt also emits textChanged when only formatting changes, which is no edit to ask about.
    if (now == m_accepted)
        return;
    TextViewDelegate* d = delegate();
    if (m_userEditing && d) {
        const int cursor = textCursor().position();
        const TextInputTraits::Edit edit = TextInputTraits::editBetween(m_accepted, now, cursor);
        m_asking = true;
        const bool allowed = d->shouldChangeTextInRange(this, edit.start, edit.length, edit.replacement);
        m_asking = false;
        if (!allowed) {
            // Putting the old text back would otherwise be announced as another change.
            const QSignalBlocker blocker(this);
            setPlainText(m_accepted);
            QTextCursor back = textCursor();
            // The end of the refused range is where the cursor stood for typing and for backspace:
            // in "abc", backspace at 2 is the edit {1, 1, ""} and the cursor returns to 2.
            back.setPosition(qMin<int>(edit.start + edit.length, int(m_accepted.size())));
            setTextCursor(back);
            return;
        }
    }
    // Text set by code gets here unasked; without this the next user edit would be compared with
    // an outdated text.
    m_accepted = now;
    if (m_userEditing && d)
        d->textViewDidChange(this);
}

void TextView::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        // No editing starts before a tap, also when the window hands out focus by itself.
        if (!m_editing)
            clearFocus();
        return;
    }
    if (m_editing || isReadOnly())
        return;
    // Set before the delegate is told, so that focus events it causes do not report a second
    // begin.
    m_editing = true;
    if (TextViewDelegate* d = delegate())
        d->textViewDidBeginEditing(this);
}

void TextView::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (!m_editing || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    m_editing = false;
    if (TextViewDelegate* d = delegate())
        d->textViewDidEndEditing(this);
}

void TextView::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    if (m_borderWidth <= 0 || !m_borderColor.isValid())
        return;
    // The border lies inside the bounds, as a layer's does; the document margin keeps text off it.
    QPainter painter(viewport());
    // A pen is centred on its line, so half the width keeps the stroke inside: width 2 drawn at
    // inset 1 covers 0 to 2.
    const qreal inset = m_borderWidth / 2;
    painter.setPen(QPen(m_borderColor, m_borderWidth));
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void TextView::scrollContentsBy(int dx, int dy)
{
    QTextEdit::scrollContentsBy(dx, dy);
    // Scrolling moves what was painted; the border drawn at the old edges would move with it.
    if (m_borderWidth > 0)
        viewport()->update();
}

void TextView::updatePalette()
{
    QPalette p = palette();
    p.setColor(QPalette::Text, m_textColor);
    const bool fill = m_backgroundColor.isValid();
    p.setColor(QPalette::Base, fill ? m_backgroundColor : QColor(Qt::white));
    setPalette(p);
    viewport()->setAutoFillBackground(true);
}

} // namespace platform
