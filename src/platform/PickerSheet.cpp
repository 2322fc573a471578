/*
 * Puts a sheet's interface over a PickerView: calls on a column look up its wheel and act on it,
 * and a column without a wheel is ignored or gives an empty answer. User turns travel from the
 * wheel through the view's rowSelected to the changed handler. takeDoneCall() gathers the final
 * choice into a callable for its caller to run.
 */
#include "platform/PickerSheet.h"

#include "platform/PickerView.h"
#include "platform/PickerWheel.h"

#include <utility>

namespace platform {

PickerSheet::PickerSheet()
{
    connect(pickerView(), &PickerView::rowSelected, this, [this](int column, int row) {
        if (changedHandler_)
            changedHandler_(column, row);
    });
}

PickerSheet::~PickerSheet() = default;

void PickerSheet::setColumns(const QList<QStringList>& columns)
{
    pickerView()->setColumns(columns);
    // The old wheels are deleted along with any focus they had, so a sheet already on screen gives
    // the keyboard to the new first wheel.
    if (isVisible())
        pickerView()->setFocus();
}

int PickerSheet::numberOfColumns() const
{
    return pickerView()->numberOfColumns();
}

void PickerSheet::setRows(int column, const QStringList& rows, int selectedRow)
{
    if (PickerWheel* target = wheel(column))
        target->setRows(rows, selectedRow);
}

QStringList PickerSheet::rows(int column) const
{
    const PickerWheel* target = wheel(column);
    return target ? target->rows() : QStringList();
}

void PickerSheet::selectRow(int row, int column)
{
    if (PickerWheel* target = wheel(column))
        target->selectRow(row);
}

bool PickerSheet::selectText(const QString& text, int column)
{
    PickerWheel* target = wheel(column);
    // Both a missing column and an unknown text end as -1, so the wheel is left untouched.
    const int row = target ? int(target->rows().indexOf(text)) : -1;
    if (row < 0)
        return false;
    target->selectRow(row);
    return true;
}

int PickerSheet::selectedRow(int column) const
{
    const PickerWheel* target = wheel(column);
    return target ? target->selectedRow() : -1;
}

QString PickerSheet::selectedText(int column) const
{
    const PickerWheel* target = wheel(column);
    return target ? target->selectedText() : QString();
}

void PickerSheet::setSelectionChangedHandler(std::function<void(int, int)> handler)
{
    changedHandler_ = std::move(handler);
}

void PickerSheet::setDoneHandler(DoneHandler handler)
{
    doneHandler_ = std::move(handler);
}

void PickerSheet::setWheelBackgroundColor(const QColor& color)
{
    pickerView()->setBackgroundColor(color);
}

void PickerSheet::setTextColor(const QColor& color)
{
    pickerView()->setTextColor(color);
}

void PickerSheet::setRowFont(const QFont& font)
{
    pickerView()->setRowFont(font);
}

std::function<void()> PickerSheet::takeDoneCall()
{
    // Moves the handler out of the sheet, so a second call returns an empty function and the
    // choice is reported once at most.
    DoneHandler handler = std::exchange(doneHandler_, nullptr);
    if (!handler)
        return {};
    QList<int> chosen;
    QStringList texts;
    for (int column = 0; column < numberOfColumns(); ++column) {
        chosen << selectedRow(column);
        texts << selectedText(column);
    }
    // Captures the handler and the choice by value, so the call reads nothing from the sheet when
    // it runs.
    return [handler = std::move(handler), chosen, texts] { handler(chosen, texts); };
}

PickerWheel* PickerSheet::wheel(int column) const
{
    return pickerView()->wheel(column);
}

} // namespace platform
