#pragma once

#include "platform/Label.h"

#include <QStringList>

// The letter index down a list's right edge. Its text is the letters with an empty line between two;
// letter i is drawn centred in band i, bands being bandHeight tall from the top, so the letter under
// a finger is the one a touch at that height selects.
class MCIndexBarLabel : public platform::Label
{
    Q_OBJECT

public:
    explicit MCIndexBarLabel(QWidget* parent = nullptr);

    void setLetters(const QStringList& letters, qreal bandHeight);

    // The band at a height in the bar's coordinates, truncated toward zero (so a touch less than a
    // band above the top is band 0); no check against the number of letters.
    int bandAt(qreal y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_letters;
    qreal m_bandHeight = 1;
};
