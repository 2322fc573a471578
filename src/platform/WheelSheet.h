#pragma once

#include "platform/BottomSheet.h"

#include <QString>

#include <functional>

namespace platform {

class PickerToolbar;
class PickerView;

// What the picker sheets share: wheels under a toolbar with "取消" and "确定", sliding up from the
// bottom over a dimmed backdrop. "确定" (or Return) reports what the wheels show, then closes; "取消",
// a tap on the backdrop or cancel() call the cancel handler and close. Either handler runs at most once.
class WheelSheet : public BottomSheet
{
    Q_OBJECT
public:
    ~WheelSheet() override;

    static constexpr int kWheelHeight = 216;

    void setCancelHandler(std::function<void()> handler);
    void setTitle(const QString& title);

    // Closes as "取消" would.
    void cancel();
    // Reports and closes as "确定" would.
    void confirm();

    PickerToolbar* toolbar() const;

protected:
    WheelSheet();

    PickerView* pickerView() const;
    // Takes the done handler, bound to what the wheels show now; empty when none is set.
    virtual std::function<void()> takeDoneCall() = 0;

    void backdropTapped() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PickerToolbar* toolbar_ = nullptr;
    PickerView* picker_ = nullptr;
    std::function<void()> cancelHandler_;
};

} // namespace platform
