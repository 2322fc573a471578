#pragma once

#include "platform/Label.h"

#include <QSizeF>

// A label that wraps its plain text over as many lines as it needs, with extra room between the
// lines, as a paragraph style with line spacing gives it. Lines start at the top; the horizontal
// alignment is the label's. Measuring and drawing share one layout, so a label sized by measure()
// shows all of its text.
class LineSpacingLabel : public platform::Label
{
    Q_OBJECT

public:
    explicit LineSpacingLabel(QWidget* parent = nullptr);

    qreal lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(qreal spacing);

    // The widest line and the height of the text wrapped to width, with the spacing between lines
    // (not after the last); (0, 0) for an empty text.
    static QSizeF measure(const QString& text, const QFont& font, qreal width, qreal lineSpacing);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_lineSpacing = 0;
};
