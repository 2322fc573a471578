#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

namespace platform {

// A row of equal segments with titles, one selected. A tap on another segment selects it and
// emits valueChanged; setting the index by code emits nothing.
class SegmentedControl : public QWidget
{
    Q_OBJECT

public:
    explicit SegmentedControl(const QStringList& items, QWidget* parent = nullptr);

    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);
    int numberOfSegments() const { return int(m_items.size()); }
    QString titleForSegmentAtIndex(int index) const { return m_items.value(index); }

    void setBackgroundImage(const QPixmap& image);
    void setTitleFont(const QFont& font);
    void setTitleColors(const QColor& normal, const QColor& selected);

    // Where segment i lies, in the control's coordinates.
    QRectF segmentRect(int index) const;

signals:
    void valueChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringList m_items;
    int m_selected = 0;
    QPixmap m_background;
    QFont m_font;
    QColor m_normal = Qt::black;
    QColor m_selectedColor = Qt::white;
};

} // namespace platform
