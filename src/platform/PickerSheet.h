#pragma once

#include "platform/BottomSheet.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>

#include <functional>

namespace platform {

class PickerToolbar;
class PickerView;
class PickerWheel;

// The phone's picker sheet: one or more wheel columns of texts under a toolbar with "取消" and
// "确定", sliding up from the bottom over a dimmed backdrop. "确定" reports the chosen row of each
// column and its text, then closes; "取消", a tap on the backdrop or cancel() call the cancel
// handler and close. Either handler runs at most once.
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
class PickerSheet : public BottomSheet
{
    Q_OBJECT
public:
    using DoneHandler = std::function<void(const QList<int>& rows, const QStringList& texts)>;

    PickerSheet();
    ~PickerSheet() override;

    static constexpr int kWheelHeight = 216;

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
    void setCancelHandler(std::function<void()> handler);

    // Looks: the wheels' background (default (245, 245, 248)), text colour (black), row font
    // (system 18) and the toolbar's title (none).
    void setWheelBackgroundColor(const QColor& color);
    void setTextColor(const QColor& color);
    void setRowFont(const QFont& font);
    void setTitle(const QString& title);

    // Closes as "取消" would.
    void cancel();
    // Reports and closes as "确定" would.
    void confirm();

    PickerWheel* wheel(int column) const;
    PickerToolbar* toolbar() const;

protected:
    void backdropTapped() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PickerToolbar* toolbar_ = nullptr;
    PickerView* picker_ = nullptr;
    std::function<void(int, int)> changedHandler_;
    DoneHandler doneHandler_;
    std::function<void()> cancelHandler_;
};

} // namespace platform
