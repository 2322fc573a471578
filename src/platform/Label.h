#pragma once

#include <QColor>
#include <QLabel>

namespace platform {

// A label that shows its text as plain text, always: texts from servers never become markup.
// Clear unless given a background colour; system font 17 unless given another.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);

    QColor textColor() const;
    void setTextColor(const QColor& color);

    // An invalid colour is clear.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    // 0 for as many lines as the text needs; 1 (default) keeps the text on one line. A label asked
    // to wrap through QLabel::setWordWrap has no line limit: it is 0 then, as a phone's label would be.
    int numberOfLines() const;
    void setNumberOfLines(int lines);

private:
    QColor m_backgroundColor;
    int m_numberOfLines = 1;
};

} // namespace platform
