#pragma once

#include <QObject>
#include <QSizeF>
#include <QStringList>

class QFont;

namespace platform {

class Label;

// How a label's plain text sits in its frame, as a phone's label lays it out: a one-line label
// ends in "…" when its text is wider than the frame; a wrapping label breaks its lines at words
// (inside a word only when the word is wider than the frame), shows as many lines as the frame
// holds and its line limit allows, and ends the last one in "…" when text is left over. Every
// label draws through it; a rich text (several fonts and colours) is left to Qt, uncut.
class LabelLayout : public QObject
{
public:
    // The one drawer every label is handed to.
    static LabelLayout* shared();

    // The lines as the frame shows them; the last ends in "…" when the text is cut.
    static QStringList shownLines(const Label& label);
    static bool isTruncated(const Label& label);

    // The size a wrapping label needs to show the whole text within the width: the widest line
    // (never wider than the width) and the height of the lines; (0, 0) for an empty text.
    static QSizeF textSize(const QString& text, const QFont& font, qreal width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LabelLayout() = default;
};

} // namespace platform
