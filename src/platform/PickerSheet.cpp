#include "platform/PickerSheet.h"

#include "platform/PickerToolbar.h"
#include "platform/PickerView.h"
#include "platform/PickerWheel.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <utility>

namespace platform {

PickerSheet::PickerSheet()
{
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolbar_ = new PickerToolbar(body);
    toolbar_->setFixedHeight(PickerToolbar::kHeight);
    picker_ = new PickerView(body);
    layout->addWidget(toolbar_);
    layout->addWidget(picker_, 1);
    body->setFocusProxy(picker_);
    connect(toolbar_, &PickerToolbar::cancelTapped, this, &PickerSheet::cancel);
    connect(toolbar_, &PickerToolbar::doneTapped, this, &PickerSheet::confirm);
    connect(picker_, &PickerView::rowSelected, this, [this](int column, int row) {
        if (changedHandler_)
            changedHandler_(column, row);
    });
    setContentView(body);
    setPanelHeight(PickerToolbar::kHeight + kWheelHeight);
}

PickerSheet::~PickerSheet() = default;

void PickerSheet::setColumns(const QList<QStringList>& columns)
{
    picker_->setColumns(columns);
    if (isVisible())
        picker_->setFocus();
}

int PickerSheet::numberOfColumns() const
{
    return picker_->numberOfColumns();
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

void PickerSheet::setCancelHandler(std::function<void()> handler)
{
    cancelHandler_ = std::move(handler);
}

void PickerSheet::setWheelBackgroundColor(const QColor& color)
{
    picker_->setBackgroundColor(color);
}

void PickerSheet::setTextColor(const QColor& color)
{
    picker_->setTextColor(color);
}

void PickerSheet::setRowFont(const QFont& font)
{
    picker_->setRowFont(font);
}

void PickerSheet::setTitle(const QString& title)
{
    toolbar_->setTitle(title);
}

void PickerSheet::cancel()
{
    if (isClosing())
        return;
    close();
    doneHandler_ = nullptr;
    if (const auto handler = std::exchange(cancelHandler_, nullptr))
        handler();
}

void PickerSheet::confirm()
{
    if (isClosing())
        return;
    QList<int> chosen;
    QStringList texts;
    for (int column = 0; column < numberOfColumns(); ++column) {
        chosen << selectedRow(column);
        texts << selectedText(column);
    }
    close();
    cancelHandler_ = nullptr;
    if (const auto handler = std::exchange(doneHandler_, nullptr))
        handler(chosen, texts);
}

PickerWheel* PickerSheet::wheel(int column) const
{
    return picker_->wheel(column);
}

PickerToolbar* PickerSheet::toolbar() const
{
    return toolbar_;
}

void PickerSheet::backdropTapped()
{
    cancel();
}

void PickerSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        confirm();
        return;
    }
    BottomSheet::keyPressEvent(event);
}

} // namespace platform
