#pragma once

#include "platform/WheelSheet.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>

#include <functional>

namespace platform {

class PickerWheel;

// The phone's picker sheet: one or more wheel columns of texts under a toolbar with "取消" and
// "确定". "确定" reports the chosen row of each column and its text.
//
// A column whose rows hang on another's choice (province → city) is refilled from the
// selection-changed handler with setRows():
//
//     auto* sheet = new platform::PickerSheet;
//     sheet->setColumns({provinces, citiesOf(provinces[0])});
//     sheet->setSelectionChangedHandler([sheet](int column, int row) {
//         if (column == 0) sheet->setRows(1, citiesOf(provinces[row]));
//     });
//     sheet->setDoneHandler([](const QList<int>& rows, const QStringList& texts) { … });
//     sheet->show(view);
class PickerSheet : public WheelSheet
{
    Q_OBJECT
public:
    using DoneHandler = std::function<void(const QList<int>& rows, const QStringList& texts)>;

    PickerSheet();
    ~PickerSheet() override;

    // One list of rows per column; every column opens at its first row.
    void setColumns(const QList<QStringList>& columns);
    int numberOfColumns() const;
    // Replaces one column's rows and selects row (clamped); reports nothing.
    void setRows(int column, const QStringList& rows, int selectedRow = 0);
    QStringList rows(int column) const;

    // Selects by code (clamped), e.g. the opening choice; reports nothing.
    void selectRow(int row, int column);
    // Selects the first row showing text; false (and no change) when there is none.
    bool selectText(const QString& text, int column = 0);
    int selectedRow(int column) const;
    QString selectedText(int column) const;

    // Called when the user turns a column to another row, before anything is reported.
    void setSelectionChangedHandler(std::function<void(int column, int row)> handler);
    void setDoneHandler(DoneHandler handler);

    // Looks: the wheels' background (default (245, 245, 248)), text colour (black) and row font
    // (system 18); the toolbar's title is none by default.
    void setWheelBackgroundColor(const QColor& color);
    void setTextColor(const QColor& color);
    void setRowFont(const QFont& font);

    PickerWheel* wheel(int column) const;

protected:
    std::function<void()> takeDoneCall() override;

private:
    std::function<void(int, int)> changedHandler_;
    DoneHandler doneHandler_;
};

} // namespace platform
