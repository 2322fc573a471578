#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <optional>

class QLabel;

// A text with colours and fonts on ranges of it. A label shows it as rich text built here, with the
// text itself escaped, so a server text can never turn into markup or a link.
class AttributedText
{
public:
    struct Run
    {
        int start = 0;
        int length = 0;
        std::optional<QColor> color;
        std::optional<QFont> font;
    };

    AttributedText() = default;
    explicit AttributedText(const QString& text);

    QString text() const;
    QList<Run> runs() const;

    // Ranges are clipped to the text; where ranges overlap, the later one wins.
    void addColor(int start, int length, const QColor& color);
    void addFont(int start, int length, const QFont& font);

    // The attribute in force at one character; none outside every range.
    std::optional<QColor> colorAt(int index) const;
    std::optional<QFont> fontAt(int index) const;

    QString toHtml() const;
    // Sets the label to rich text showing this; the label's own font and colour apply elsewhere.
    void applyTo(QLabel* label) const;

private:
    void addRun(Run run);

    QString text_;
    QList<Run> runs_;
};
