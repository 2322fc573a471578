#pragma once

#include "platform/Label.h"

#include <QStringList>

// The letter index down a list's right edge. Its text is the letters with an empty line between two;
// the bar's own height is shared out in equal bands, letter i drawn centred in band i, so every
// letter, the last included, shows inside the bar, and the letter under a finger is the one a touch
// at that height selects.
class MCIndexBarLabel : public platform::Label
{
    Q_OBJECT

public:
    explicit MCIndexBarLabel(QWidget* parent = nullptr);

    void setLetters(const QStringList& letters);
    QStringList letters() const { return m_letters; }

    // The band at a height in the bar's coordinates, truncated toward zero (so a touch less than a
    // band above the top is band 0); no check against the number of letters. -1 without letters.
    int bandAt(qreal y) const;

    // The opacity of the whole bar, background and letters alike (1 unless set).
    qreal alpha() const { return m_alpha; }
    void setAlpha(qreal alpha);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintBar(QPainter& painter) const;

    QStringList m_letters;
    qreal m_alpha = 1;
};
