/*
 * Turns toolbar taps, backdrop taps and Return into one of two paths, cancel or confirm. Both
 * paths take the done handler from the subclass, close the sheet, and only then run at most one
 * handler. isClosing() guards both, so a second tap or key press while the sheet is closing does
 * nothing.
 */
#include "platform/WheelSheet.h"

#include "platform/PickerToolbar.h"
#include "platform/PickerView.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <utility>

namespace platform {

WheelSheet::WheelSheet()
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
    connect(toolbar_, &PickerToolbar::cancelTapped, this, &WheelSheet::cancel);
    connect(toolbar_, &PickerToolbar::doneTapped, this, &WheelSheet::confirm);
    setContentView(body);
    setPanelHeight(PickerToolbar::kHeight + kWheelHeight);
}

WheelSheet::~WheelSheet() = default;

void WheelSheet::setCancelHandler(std::function<void()> handler)
{
    cancelHandler_ = std::move(handler);
}

void WheelSheet::setTitle(const QString& title)
{
    toolbar_->setTitle(title);
}

void WheelSheet::cancel()
{
    if (isClosing())
        return;
    // The result is dropped on purpose: once taken, the done handler is no longer there to run.
    takeDoneCall();
    close();
    // The member is emptied before the call, so the handler runs once even if it comes back into
    // cancel().
    if (const auto handler = std::exchange(cancelHandler_, nullptr))
        handler();
}

void WheelSheet::confirm()
{
    if (isClosing())
        return;
    // Taken before close(), so that it is bound to what the wheels show at this moment.
    const std::function<void()> done = takeDoneCall();
    close();
    cancelHandler_ = nullptr;
    if (done)
        done();
}

PickerToolbar* WheelSheet::toolbar() const
{
    return toolbar_;
}

PickerView* WheelSheet::pickerView() const
{
    return picker_;
}

void WheelSheet::backdropTapped()
{
    cancel();
}

void WheelSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        confirm();
        return;
    }
    BottomSheet::keyPressEvent(event);
}

} // namespace platform
