#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

class QVariantAnimation;

namespace platform {

// One wheel of texts as the phone's picker draws it: the chosen row sits in the middle band, the
// others above and below. The user turns it with the mouse wheel (a row per notch), by dragging
// (it settles on the nearest row), by clicking a row, or with the up and down keys.
class PickerWheel : public QWidget
{
    Q_OBJECT
public:
    explicit PickerWheel(QWidget* parent = nullptr);
    ~PickerWheel() override;

    static constexpr int kRowHeight = 36;

    QStringList rows() const;
    // Replaces the rows and selects row (clamped); reports nothing.
    void setRows(const QStringList& rows, int selectedRow = 0);
    int count() const;

    // -1 only while the wheel has no rows.
    int selectedRow() const;
    QString selectedText() const;
    // Selects by code (clamped); reports nothing.
    void selectRow(int row, bool animated = false);

    void setRowFont(const QFont& font);
    void setTextColor(const QColor& color);

    // The row at a point of the wheel, or -1.
    int rowAt(const QPoint& point) const;

    QSize sizeHint() const override;

signals:
    // The user settled the wheel on another row.
    void rowSelected(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void userSelect(int row);
    void moveTo(qreal offset, bool animated);
    qreal offsetOf(int row) const;

    QStringList rows_;
    int selected_ = -1;
    // Scroll position in points: row r sits in the middle band at offset r × kRowHeight.
    qreal offset_ = 0;
    QVariantAnimation* settle_ = nullptr;
    QFont font_;
    QColor textColor_{Qt::black};
    bool pressed_ = false;
    bool dragging_ = false;
    QPointF pressPos_;
    qreal pressOffset_ = 0;
    int wheelRemainder_ = 0;
};

} // namespace platform
