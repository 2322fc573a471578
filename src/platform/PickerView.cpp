/*
 * Builds one PickerWheel per column, relays each wheel's selection with its column index and
 * splits the width among them. The font and text colour are remembered here because setColumns()
 * replaces all the wheels and must dress the new ones alike.
 */
#include "platform/PickerView.h"

#include "platform/Font.h"
#include "platform/PickerWheel.h"
#include "platform/View.h"

namespace platform {

PickerView::PickerView(QWidget* parent)
    : QWidget(parent)
    , font_(Font::system(18))
{
    setBackgroundColor(QColor(245, 245, 248));
}

void PickerView::setColumns(const QList<QStringList>& columns)
{
    // Drops the proxy before the wheel it points to is deleted.
    setFocusProxy(nullptr);
    qDeleteAll(wheels_);
    wheels_.clear();
    for (int column = 0; column < columns.size(); ++column) {
        auto* wheel = new PickerWheel(this);
        wheel->setRowFont(font_);
        wheel->setTextColor(textColor_);
        wheel->setRows(columns[column]);
        connect(wheel, &PickerWheel::rowSelected, this, [this, column](int row) { emit rowSelected(column, row); });
        // A child added to a parent already on screen stays hidden until shown.
        wheel->show();
        wheels_ << wheel;
    }
    // With no columns this is null, which leaves the view without a proxy.
    setFocusProxy(wheels_.value(0));
    layoutWheels();
}

int PickerView::numberOfColumns() const
{
    return int(wheels_.size());
}

PickerWheel* PickerView::wheel(int column) const
{
    return wheels_.value(column);
}

void PickerView::setBackgroundColor(const QColor& color)
{
    View::fillBackground(this, color);
}

void PickerView::setTextColor(const QColor& color)
{
    textColor_ = color;
    for (PickerWheel* wheel : std::as_const(wheels_))
        wheel->setTextColor(color);
}

void PickerView::setRowFont(const QFont& font)
{
    font_ = font;
    for (PickerWheel* wheel : std::as_const(wheels_))
        wheel->setRowFont(font);
}

void PickerView::resizeEvent(QResizeEvent*)
{
    layoutWheels();
}

void PickerView::layoutWheels()
{
    const int count = int(wheels_.size());
    for (int column = 0; column < count; ++column) {
        // Each right edge is the next left edge, so rounding leaves no gap: width 100 in three
        // columns gives 33, 33 and 34.
        const int left = width() * column / count;
        const int right = width() * (column + 1) / count;
        wheels_[column]->setGeometry(left, 0, right - left, height());
    }
}

} // namespace platform
