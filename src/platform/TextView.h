#pragma once

#include "platform/TextInputTraits.h"

#include <QColor>
#include <QPointer>
#include <QTextEdit>

namespace platform {

class TextViewDelegate;

// A multi-line plain-text view. Rich text is never accepted (pasted markup arrives as its text).
// User edits are put to the delegate first; a refused edit leaves text and cursor as they were.
// System font 12 unless given another.
class TextView : public QTextEdit
{
    Q_OBJECT

public:
    enum DataDetector {
        DetectNone = 0,
        DetectPhoneNumber = 1,
        DetectLink = 2,
        DetectAddress = 4,
        DetectCalendarEvent = 8,
        DetectAll = 15
    };

    explicit TextView(QWidget* parent = nullptr);
    ~TextView() override;

    // Not owned; a delegate that is also a QObject is forgotten when it is destroyed.
    TextViewDelegate* delegate() const;
    void setDelegate(TextViewDelegate* delegate);

    // While the delegate is asked about an edit, the text before it.
    QString text() const { return m_asking ? m_accepted : toPlainText(); }
    void setText(const QString& text);

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);

    // An invalid colour is clear.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    // For every paragraph, also those set later.
    Qt::Alignment textAlignment() const;
    void setTextAlignment(Qt::Alignment alignment);

    bool isEditable() const { return !isReadOnly(); }
    void setEditable(bool editable);

    // Scrolling by wheel and by dragging, as a finger does: a drag moves the text and selects nothing.
    // The cursor's line is brought into view as the text is edited. No desktop scroll bar shows.
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);

    // The text's height with kContentInset above and below, as a phone's text view reports its content.
    QSizeF contentSize() const;
    static constexpr qreal kContentInset = 8;

    qreal borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }
    void setBorder(qreal width, const QColor& color);

    TextInputTraits::KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(TextInputTraits::KeyboardType type);
    TextInputTraits::ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(TextInputTraits::ReturnKeyType type) { m_returnKeyType = type; }
    int dataDetectorTypes() const { return m_dataDetectors; }
    void setDataDetectorTypes(int types) { m_dataDetectors = types; }

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void contentsEdited();
    void updatePalette();

    TextViewDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    QString m_accepted;
    bool m_userEditing = false;
    bool m_asking = false;
    bool m_editing = false;
    QColor m_textColor;
    QColor m_backgroundColor;
    QColor m_borderColor;
    qreal m_borderWidth = 0;
    bool m_scrollEnabled = true;
    // The finger's press and the scroll position then, while a drag is under way.
    QPointF m_dragStart;
    int m_dragStartValue = 0;
    bool m_dragScrolling = false;
    TextInputTraits::KeyboardType m_keyboardType = TextInputTraits::KeyboardType::Default;
    TextInputTraits::ReturnKeyType m_returnKeyType = TextInputTraits::ReturnKeyType::Default;
    int m_dataDetectors = DetectNone;
};

} // namespace platform
