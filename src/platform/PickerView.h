#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace platform {

class PickerWheel;

// Wheel columns of texts side by side, sharing the width evenly, on a light grey ground: the body
// of the picker sheets.
class PickerView : public QWidget
{
    Q_OBJECT
public:
    explicit PickerView(QWidget* parent = nullptr);

    // One list of rows per column; every column opens at its first row. Keeps the looks.
    void setColumns(const QList<QStringList>& columns);
    int numberOfColumns() const;
    PickerWheel* wheel(int column) const;

    void setBackgroundColor(const QColor& color);
    void setTextColor(const QColor& color);
    void setRowFont(const QFont& font);

signals:
    // The user turned a column to another row.
    void rowSelected(int column, int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutWheels();

    QList<PickerWheel*> wheels_;
    QFont font_;
    QColor textColor_{Qt::black};
};

} // namespace platform
