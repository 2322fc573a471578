/*
 * Shows escaped text as a one-element page and styles it through the text document. Each setter
 * stores its value and reapplies the whole style; setText reloads the page, and the load-finished
 * callback then applies the stored values to the new content. Setters therefore work before or
 * after setText.
 */
#include "common/PQLabel.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

const QString PQLabel::elementId = QStringLiteral("content");

PQLabel::PQLabel(QWidget* parent)
    : platform::WebView(parent)
{
    setShowsScrollIndicators(false);
    setDelegate(this);
}

void PQLabel::setText(const QString& text)
{
    m_text = text;
    // Both places are filled by one arg call, so a "%1" or "%2" inside the text itself stays as
    // typed; chained calls would replace it.
    loadHTMLString(QStringLiteral("<div id=\"%1\">%2</div>").arg(elementId, text.toHtmlEscaped()),
                   QUrl(QStringLiteral("qrc:/")));
}

void PQLabel::setFontSize(qreal px)
{
    // The em values depend on this size: with a line height of 1.5, going from 16 to 20 px changes
    // the lines from 24 to 30 px.
    m_fontSize = px;
    applyStyle();
}

void PQLabel::setLetterSpacing(qreal em)
{
    m_letterSpacing = em;
    applyStyle();
}

void PQLabel::setLineHeight(qreal em)
{
    m_lineHeight = em;
    applyStyle();
}

void PQLabel::setTextIndent(qreal em)
{
    m_textIndent = em;
    applyStyle();
}

void PQLabel::setTextColor(const QString& color)
{
    m_textColor = color;
    applyStyle();
}

void PQLabel::setTextAlignment(int alignment)
{
    m_textAlignment = alignment;
    applyStyle();
}

void PQLabel::webViewDidFinishLoad(platform::WebView*)
{
    applyStyle();
}

// The page is one element, so its style is the whole document's: sizes in em are taken of the font
// size, as the page would.
void PQLabel::applyStyle()
{
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);

    QTextCharFormat character;
    character.setProperty(QTextFormat::FontPixelSize, m_fontSize);
    character.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    character.setFontLetterSpacing(m_letterSpacing * m_fontSize);
    const QColor color(QLatin1Char('#') + m_textColor);
    // A string that forms no valid colour leaves the earlier foreground in place.
    if (color.isValid())
        character.setForeground(color);
    // Merging changes only the properties set above and keeps the rest of the characters' format.
    cursor.mergeCharFormat(character);

    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // setBlockFormat replaces the whole format, so the block's own one is copied and altered
        // to keep its other properties.
        QTextBlockFormat format = block.blockFormat();
        format.setLineHeight(m_lineHeight * m_fontSize, QTextBlockFormat::FixedHeight);
        format.setTextIndent(m_textIndent * m_fontSize);
        switch (m_textAlignment) {
        case 0:
            // AlignAbsolute keeps left as left; without it Qt swaps left and right in
            // right-to-left paragraphs.
            format.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
            break;
        case 1:
            format.setAlignment(Qt::AlignHCenter);
            break;
        case 2:
            format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
            break;
        case 3:
            format.setAlignment(Qt::AlignJustify);
            break;
        default:
            format.clearProperty(QTextFormat::BlockAlignment);
            break;
        }
        QTextCursor(block).setBlockFormat(format);
    }
}

void PQLabel::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event passes on to the parent, so a scrolling view around the label still
    // moves.
    event->ignore();
}
