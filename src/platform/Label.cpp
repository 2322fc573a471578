/*
 * Sets up a QLabel as plain text and hands its painting to the shared LabelLayout through an event
 * filter. Colours live in the widget's palette, while the line limit is kept beside QLabel's word
 * wrap, which decides whether that limit counts.
 */
#include "platform/Label.h"

#include "platform/Font.h"
#include "platform/LabelLayout.h"

#include <QPalette>

namespace platform {

Label::Label(QWidget* parent)
    : Label(QString(), parent)
{
}

Label::Label(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFont(Font::system(17));
    setTextInteractionFlags(Qt::NoTextInteraction);
    setText(text);
    installEventFilter(LabelLayout::shared());
}

QColor Label::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void Label::setTextColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    // The role a widget draws its text with follows its background role, so Text is set along with
    // WindowText.
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void Label::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    const bool fill = color.isValid() && color.alpha() > 0;
    QPalette p = palette();
    if (fill)
        p.setColor(QPalette::Window, color);
    setPalette(p);
    // Inside a scroll view the role would be the viewport's (Base), and the colour would not show.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(fill);
}

int Label::numberOfLines() const
{
    if (!wordWrap())
        return 1;
    return m_numberOfLines == 1 ? 0 : m_numberOfLines;
}

void Label::setNumberOfLines(int lines)
{
    m_numberOfLines = lines;
    setWordWrap(lines != 1);
    // Going from 2 to 3 lines leaves word wrap on, so the repaint is requested here.
    update();
}

} // namespace platform
