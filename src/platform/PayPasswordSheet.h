#pragma once

#include "platform/BottomSheet.h"

#include <QString>

#include <functional>

class QLabel;
class QPushButton;

namespace platform {

class ActivityIndicatorView;
class PasscodeField;

// The six-digit pay-password sheet: a white panel sliding up from the bottom with "关闭", a
// title, six boxes that show a dot per digit, a status line, an optional "忘记密码?" link and
// "确定". Digits come from the keyboard or a paste (digits only). It is modal: only "关闭" (or
// Escape) or the caller close it.
//
// States: entering → loading (spinner, "支付中...", input and buttons ignored) → success (tick
// and message; the sheet closes by itself after successCloseDelay()) or failure (message, boxes
// cleared, entering again). The digits are reported to the handlers and kept nowhere else: they
// are wiped on failure and when the sheet closes, and never shown or logged.
//
//     auto* sheet = new platform::PayPasswordSheet(QStringLiteral("输入交易密码"));
//     sheet->setConfirmHandler([sheet = QPointer(sheet)](const QString& password) {
//         if (password.isEmpty()) { …"密码不能小于6位"…; return; }
//         sheet->hideKeyboard();
//         sheet->startLoading();
//         … request … then sheet->showSuccess(QStringLiteral("提现成功")) or sheet->showFailure();
//     });
//     sheet->show(window->overlayHost());
class PayPasswordSheet : public BottomSheet
{
    Q_OBJECT
public:
    enum class State { Entering, Loading, Success, Failure };
    static constexpr int kLength = 6;

    explicit PayPasswordSheet(const QString& title = QString());
    ~PayPasswordSheet() override;

    QString title() const;
    void setTitle(const QString& title);

    // Called each time the sixth box is filled, with the six digits.
    void setCompletionHandler(std::function<void(const QString& password)> handler);
    // Called on each "确定" tap with the six digits, or an empty text while boxes are empty.
    // The sheet stays open.
    void setConfirmHandler(std::function<void(const QString& password)> handler);
    // Called once when "关闭" closes the sheet; nothing is reported.
    void setCloseHandler(std::function<void()> handler);
    // Shows the "忘记密码?" link, which calls the handler; the sheet stays open.
    void setForgotHandler(std::function<void()> handler);

    // How many boxes hold a digit.
    int enteredCount() const;
    // Stops typing reaching the boxes until the user clicks them again.
    void hideKeyboard();

    State state() const;
    // The status line's text ("支付中...", the success or failure message), empty while entering.
    QString statusText() const;
    void startLoading();
    // Back to entering when still loading; leaves a success or failure as it is.
    void stopLoading();
    // An empty message shows "支付成功".
    void showSuccess(const QString& message = QString());
    // An empty message shows "支付失败". The boxes are cleared for another try.
    void showFailure(const QString& message = QString());

    // How long a success shows before the sheet closes itself, on the app's time scale (Delay).
    static constexpr double kSuccessCloseSeconds = 1.0;

    PasscodeField* passcodeField() const;
    QPushButton* confirmButton() const;
    QPushButton* closeButton() const;

protected:
    void backdropTapped() override;
    void keyPressEvent(QKeyEvent* event) override;
    void willClose() override;

private:
    void confirmTapped();
    void closeTapped();
    void setState(State state, const QString& message);
    void layoutBody();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* body_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* title_ = nullptr;
    PasscodeField* field_ = nullptr;
    ActivityIndicatorView* spinner_ = nullptr;
    QLabel* tick_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* forgot_ = nullptr;
    QPushButton* confirm_ = nullptr;
    State state_ = State::Entering;
    std::function<void(const QString&)> completionHandler_;
    std::function<void(const QString&)> confirmHandler_;
    std::function<void()> closeHandler_;
    std::function<void()> forgotHandler_;
};

} // namespace platform
