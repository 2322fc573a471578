/*
 * Keeps a plain text and a list of attribute runs, and turns them into HTML only when asked. Every
 * run passes through addRun(), which clips it, so stored runs are never empty and lie within the
 * text. For output the text is cut wherever a run starts or ends, and each piece gets the colour
 * and the font found at its first character. The two are looked up separately, so a later font
 * does not hide an earlier colour.
 */
#include "common/AttributedText.h"

#include <QLabel>
#include <QStringList>

#include <algorithm>
#include <set>

namespace {

QString cssColor(const QColor& color)
{
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    // Alpha is written as 0 to 255, as QColor gives it: half-transparent red becomes
    // rgba(255,0,0,128).
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QString cssFont(const QFont& font)
{
    // Every family the font falls back through, so that an emoji in a text keeps its colour font.
    QStringList families;
    for (QString family : font.families().isEmpty() ? QStringList{font.family()} : font.families()) {
        // These characters would end the quoted name, the declaration or the style attribute
        // around it.
        family.remove(QLatin1Char('\'')).remove(QLatin1Char('"')).remove(QLatin1Char(';')).remove(QLatin1Char(','));
        families.append(QLatin1Char('\'') + family + QLatin1Char('\''));
    }
    QString css = QStringLiteral("font-family:%1;").arg(families.join(QLatin1Char(',')));
    // A QFont sized in pixels reports −1 for its point size and the reverse, so the unit it was
    // set with is the one written.
    if (font.pixelSize() > 0)
        css += QStringLiteral("font-size:%1px;").arg(font.pixelSize());
    else if (font.pointSizeF() > 0)
        css += QStringLiteral("font-size:%1pt;").arg(font.pointSizeF());
    css += QStringLiteral("font-weight:%1;").arg(font.weight());
    if (font.italic())
        css += QStringLiteral("font-style:italic;");
    return css;
}

} // namespace

AttributedText::AttributedText(const QString& text)
    : text_(text)
{
}

QString AttributedText::text() const
{
    return text_;
}

QList<AttributedText::Run> AttributedText::runs() const
{
    return runs_;
}

void AttributedText::addColor(int start, int length, const QColor& color)
{
    addRun({start, length, color, std::nullopt});
}

void AttributedText::addFont(int start, int length, const QFont& font)
{
    addRun({start, length, std::nullopt, font});
}

void AttributedText::addRun(Run run)
{
    const int size = static_cast<int>(text_.size());
    const int begin = std::clamp(run.start, 0, size);
    // In a text of 5 characters, start −2 with length 4 covers 0 to 2, and start 3 with length 10
    // covers 3 to 5. A negative length counts as 0, and a range wholly outside ends up empty and
    // is dropped.
    const int end = std::clamp(run.start + std::max(run.length, 0), begin, size);
    if (begin == end)
        return;
    run.start = begin;
    run.length = end - begin;
    runs_.append(run);
}

std::optional<QColor> AttributedText::colorAt(int index) const
{
    std::optional<QColor> found;
    // Goes on after a hit, because the last match is the run added latest. Runs that carry only a
    // font are passed over.
    for (const Run& run : runs_) {
        if (run.color && index >= run.start && index < run.start + run.length)
            found = run.color;
    }
    return found;
}

std::optional<QFont> AttributedText::fontAt(int index) const
{
    std::optional<QFont> found;
    for (const Run& run : runs_) {
        if (run.font && index >= run.start && index < run.start + run.length)
            found = run.font;
    }
    return found;
}

QString AttributedText::toHtml() const
{
    // The set sorts the cuts and merges equal ones. With "abcdef", a colour on 1 to 4 and a font
    // on 3 to 6, the cuts 0, 1, 3, 4, 6 give "a", "bc", "d" and "ef", and "d" has both.
    std::set<int> cuts = {0, static_cast<int>(text_.size())};
    for (const Run& run : runs_) {
        cuts.insert(run.start);
        cuts.insert(run.start + run.length);
    }
    // Without pre-wrap, HTML would collapse repeated spaces and line breaks.
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap;\">");
    // An empty text has the single cut 0, so the loop body never runs.
    for (auto it = cuts.begin(); std::next(it) != cuts.end(); ++it) {
        const int begin = *it;
        const int end = *std::next(it);
        const QString piece = text_.mid(begin, end - begin).toHtmlEscaped();
        QString style;
        if (const auto color = colorAt(begin))
            style += QStringLiteral("color:%1;").arg(cssColor(*color));
        if (const auto font = fontAt(begin))
            style += cssFont(*font);
        // Both strings go into one arg() call, which replaces in a single pass, so a "%1" inside
        // the text stays as it is.
        if (style.isEmpty())
            html += piece;
        else
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, piece);
    }
    html += QStringLiteral("</span>");
    return html;
}

void AttributedText::applyTo(QLabel* label) const
{
    // The label stays in rich text mode afterwards, so a plain text set on it later would be read
    // as markup.
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(label->textInteractionFlags() & ~Qt::LinksAccessibleByMouse);
    label->setOpenExternalLinks(false);
    label->setText(toHtml());
}
