/*
 * Runs a payment sheet as a small state machine around a PasscodeField. Buttons, keys and the
 * field's signals lead to handlers set by the owner, who reports progress back through
 * startLoading(), stopLoading(), showSuccess() and showFailure(). These all go through setState(),
 * the one place that changes the state and matches the field, buttons, spinner and message to it,
 * then calls layoutBody(). Filling the last box calls the completion handler, while the confirm
 * button calls its own handler, so an owner that sets both can be called twice for one code.
 */
#include "platform/PayPasswordSheet.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/Delay.h"
#include "platform/Font.h"
#include "platform/PasscodeField.h"
#include "platform/PayPasswordNotifications.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace platform {

namespace {

constexpr int kBarHeight = 44;
constexpr int kPanelHeight = 250;
constexpr int kBoxSide = 44;
constexpr int kTickSide = 40;

const QColor kRed(255, 59, 48);
const QColor kGreen(76, 217, 100);

// The rules match object names, so the names set in the constructor must stay in step with them.
const char kBodyStyle[] =
    "#payClose, #payForgot { border: none; background: transparent; color: rgb(0, 122, 255); }"
    "#payClose:pressed, #payForgot:pressed { color: rgba(0, 122, 255, 90); }"
    "#payConfirm { border: none; border-radius: 5px; background: rgb(0, 122, 255); color: white; }"
    "#payConfirm:pressed { background: rgb(0, 98, 204); }"
    "#payConfirm:disabled { background: rgb(160, 196, 240); }"
    "#paySeparator { background: rgb(219, 219, 223); }";

// Draws at twice the size, 80 by 80 pixels, for sharp edges on dense screens. The device pixel
// ratio of 2 lets the painting below use coordinates from 0 to 40.
QPixmap tickImage()
{
    constexpr qreal scale = 2;
    QPixmap image(QSize(kTickSide, kTickSide) * scale);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGreen);
    painter.drawEllipse(QRectF(0, 0, kTickSide, kTickSide));
    QPainterPath tick;
    tick.moveTo(kTickSide * 0.27, kTickSide * 0.52);
    tick.lineTo(kTickSide * 0.44, kTickSide * 0.68);
    tick.lineTo(kTickSide * 0.74, kTickSide * 0.36);
    painter.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    return image;
}

QLabel* makeLabel(QWidget* parent, const QFont& font, const QColor& colour)
{
    auto* label = new QLabel(parent);
    // Titles and messages come from callers; as plain text, angle brackets in them show as written
    // instead of being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

PayPasswordSheet::PayPasswordSheet(const QString& title)
{
    body_ = new QWidget;
    body_->setStyleSheet(QString::fromLatin1(kBodyStyle));
    // eventFilter() watches the body for resizes, since its children are placed by hand and not by
    // a layout.
    body_->installEventFilter(this);

    close_ = new QPushButton(QStringLiteral("关闭"), body_);
    close_->setObjectName(QStringLiteral("payClose"));
    close_->setFont(Font::system(16));
    // None of the buttons takes focus, so a click leaves the keyboard with the field.
    close_->setFocusPolicy(Qt::NoFocus);
    connect(close_, &QPushButton::clicked, this, &PayPasswordSheet::closeTapped);

    title_ = makeLabel(body_, Font::boldSystem(17), Qt::black);
    title_->setText(title);

    auto* separator = new QWidget(body_);
    separator->setObjectName(QStringLiteral("paySeparator"));
    separator->setAttribute(Qt::WA_StyledBackground);
    // The width stays 0 until layoutBody() knows how wide the body is.
    separator->setGeometry(0, kBarHeight, 0, 1);

    field_ = new PasscodeField(kLength, body_);
    connect(field_, &PasscodeField::completed, this, [this](const QString& password) {
        if (completionHandler_) {
            // A copy is called because the handler may replace itself through the setter, which
            // would destroy the function while it runs. The other handlers are called the same
            // way.
            const auto handler = completionHandler_;
            handler(password);
        }
    });
    // setState() clears the field on failure, which sends a count of 0 straight away. Only a count
    // above 0 may end the failure state, or the message would vanish while being set.
    connect(field_, &PasscodeField::countChanged, this, [this](int count) {
        // A new try puts a failure message away.
        if (count > 0 && state_ == State::Failure)
            setState(State::Entering, QString());
    });
    // Giving focus to the body puts the keyboard in the field.
    body_->setFocusProxy(field_);

    spinner_ = new ActivityIndicatorView(body_);
    tick_ = new QLabel(body_);
    tick_->setPixmap(tickImage());
    tick_->hide();
    status_ = makeLabel(body_, Font::system(14), Qt::darkGray);

    forgot_ = new QPushButton(QStringLiteral("忘记密码?"), body_);
    forgot_->setObjectName(QStringLiteral("payForgot"));
    forgot_->setFont(Font::system(14));
    forgot_->setFocusPolicy(Qt::NoFocus);
    forgot_->hide();
    connect(forgot_, &QPushButton::clicked, this, [this] {
        if (state_ != State::Loading && forgotHandler_) {
            const auto handler = forgotHandler_;
            handler();
        }
    });

    confirm_ = new QPushButton(QStringLiteral("确定"), body_);
    confirm_->setObjectName(QStringLiteral("payConfirm"));
    confirm_->setFont(Font::system(17));
    confirm_->setFocusPolicy(Qt::NoFocus);
    connect(confirm_, &QPushButton::clicked, this, &PayPasswordSheet::confirmTapped);

    setContentView(body_);
    setPanelHeight(kPanelHeight);
}

PayPasswordSheet::~PayPasswordSheet() = default;

QString PayPasswordSheet::title() const
{
    return title_->text();
}

void PayPasswordSheet::setTitle(const QString& title)
{
    title_->setText(title);
}

void PayPasswordSheet::setCompletionHandler(std::function<void(const QString&)> handler)
{
    completionHandler_ = std::move(handler);
}

void PayPasswordSheet::setConfirmHandler(std::function<void(const QString&)> handler)
{
    confirmHandler_ = std::move(handler);
}

void PayPasswordSheet::setCloseHandler(std::function<void()> handler)
{
    closeHandler_ = std::move(handler);
}

void PayPasswordSheet::setForgotHandler(std::function<void()> handler)
{
    forgotHandler_ = std::move(handler);
    // The link shows only while there is a handler for it. setState() applies the same rule, so
    // the two must be changed together.
    forgot_->setVisible(bool(forgotHandler_) && state_ != State::Success);
}

int PayPasswordSheet::enteredCount() const
{
    return field_->count();
}

void PayPasswordSheet::hideKeyboard()
{
    // Only the focus goes; the digits entered so far stay.
    field_->clearFocus();
}

PayPasswordSheet::State PayPasswordSheet::state() const
{
    return state_;
}

QString PayPasswordSheet::statusText() const
{
    return status_->text();
}

void PayPasswordSheet::startLoading()
{
    // A late call must not take a finished or closing sheet back to loading.
    if (state_ == State::Success || isClosing())
        return;
    setState(State::Loading, QStringLiteral("支付中..."));
}

void PayPasswordSheet::stopLoading()
{
    // Acts only on the loading state, so calling it after showSuccess() or showFailure() leaves
    // their message in place.
    if (state_ == State::Loading)
        setState(State::Entering, QString());
}

void PayPasswordSheet::showSuccess(const QString& message)
{
    if (isClosing())
        return;
    setState(State::Success, message.isEmpty() ? QStringLiteral("支付成功") : message);
    // The sheet is the timer's context, so the call is dropped if the sheet is destroyed first.
    // This path goes to close() and not closeTapped(), so it does not call the close handler.
    QTimer::singleShot(Delay::milliseconds(kSuccessCloseSeconds), this, &PayPasswordSheet::close);
}

void PayPasswordSheet::showFailure(const QString& message)
{
    if (isClosing())
        return;
    setState(State::Failure, message.isEmpty() ? QStringLiteral("支付失败") : message);
}

PasscodeField* PayPasswordSheet::passcodeField() const
{
    return field_;
}

QPushButton* PayPasswordSheet::confirmButton() const
{
    return confirm_;
}

QPushButton* PayPasswordSheet::closeButton() const
{
    return close_;
}

void PayPasswordSheet::backdropTapped()
{
    // Only "关闭" closes a pay-password sheet.
}

void PayPasswordSheet::keyPressEvent(QKeyEvent* event)
{
    // Every key that gets here is accepted, so none travels on to the screen underneath. Escape
    // and Enter take the same routes as the buttons, including their state checks.
    event->accept();
    switch (event->key()) {
    case Qt::Key_Escape:
        closeTapped();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirmTapped();
        break;
    default:
        break;
    }
}

void PayPasswordSheet::willClose()
{
    // Turning entry off after the wipe keeps later keys from filling the field again.
    field_->clear();
    field_->setEntryEnabled(false);
}

void PayPasswordSheet::confirmTapped()
{
    if (state_ == State::Loading || state_ == State::Success || isClosing())
        return;
    // A listener may delete the sheet during the signal; the pointer then turns null and the
    // members below are not touched.
    const QPointer<PayPasswordSheet> self(this);
    emit PayPasswordNotifications::shared()->confirmTapped();
    if (self && confirmHandler_) {
        const auto handler = confirmHandler_;
        // With fewer than six digits code() is empty, so the handler must expect an empty text.
        handler(field_->code());
    }
}

void PayPasswordSheet::closeTapped()
{
    if (state_ == State::Loading || isClosing())
        return;
    // Once closing has begun, the isClosing() check above turns a second tap or Escape away.
    close();
    emit PayPasswordNotifications::shared()->closeTapped();
    // The handler is taken out before it is called, so it runs at most once for each time it is
    // set.
    if (const auto handler = std::exchange(closeHandler_, nullptr))
        handler();
}

void PayPasswordSheet::setState(State state, const QString& message)
{
    // Must come before the field is cleared: clear() emits countChanged() at once, and the
    // constructor's listener reads the state.
    state_ = state;
    const bool loading = state == State::Loading;
    const bool success = state == State::Success;
    // A used code is not kept after an answer. Loading and entering leave the digits alone, so
    // stopLoading() gives them back, and the first digit typed after a failure survives the change
    // to entering.
    if (state == State::Failure || success)
        field_->clear();
    // While loading, the field still shows its dots but ignores keys.
    field_->setEntryEnabled(state == State::Entering || state == State::Failure);
    field_->setVisible(!success);
    tick_->setVisible(success);
    forgot_->setVisible(bool(forgotHandler_) && !success);
    if (loading)
        spinner_->startAnimating();
    else
        spinner_->stopAnimating();
    close_->setEnabled(!loading);
    confirm_->setEnabled(!loading && !success);
    status_->setText(message);
    QPalette palette = status_->palette();
    palette.setColor(QPalette::WindowText, state == State::Failure ? kRed : success ? Qt::black : Qt::darkGray);
    status_->setPalette(palette);
    // Puts the keyboard back for another try, but only when the sheet is showing.
    if (state == State::Failure && isVisible())
        field_->setFocus(Qt::OtherFocusReason);
    // Comes last because the place of the spinner and message depends on both the new state and
    // the new text.
    layoutBody();
}

// Places everything from the body's current width. At 375 wide the six boxes take 264 and start at
// (375 - 264) / 2 = 55. The confirm button is measured from the panel's height: 250 - 15 - 44 puts
// its top at 191.
void PayPasswordSheet::layoutBody()
{
    const int width = body_->width();
    close_->setGeometry(0, 0, 64, kBarHeight);
    title_->setGeometry(64, 0, qMax(0, width - 128), kBarHeight);
    if (auto* separator = body_->findChild<QWidget*>(QStringLiteral("paySeparator")))
        separator->setGeometry(0, kBarHeight, width, 1);

    const int fieldWidth = kLength * kBoxSide;
    const int fieldLeft = (width - fieldWidth) / 2;
    field_->setGeometry(fieldLeft, kBarHeight + 20, fieldWidth, kBoxSide);
    // The tick takes the field's place on success, when the field is hidden.
    tick_->setGeometry((width - kTickSide) / 2, kBarHeight + 22, kTickSide, kTickSide);

    // QRect::bottom() is the last row inside: the field covers 64 to 107, so the message starts at
    // 117.
    const int statusTop = field_->geometry().bottom() + 10;
    const int textWidth = status_->fontMetrics().horizontalAdvance(status_->text());
    const int spinnerSide = 20;
    if (state_ == State::Loading) {
        // Spinner, gap and text are centred as one group. For a text 50 wide in a body of 375,
        // left is (375 - 20 - 6 - 50) / 2 = 149, and the text starts at 175.
        const int left = (width - spinnerSide - 6 - textWidth) / 2;
        spinner_->setGeometry(left, statusTop + 2, spinnerSide, spinnerSide);
        status_->setGeometry(left + spinnerSide + 6, statusTop, textWidth + 2, 24);
    } else {
        status_->setGeometry(15, statusTop, qMax(0, width - 30), 24);
    }
    forgot_->setGeometry(fieldLeft + fieldWidth - 80, statusTop + 24, 80, 24);
    confirm_->setGeometry(15, kPanelHeight - 15 - 44, qMax(0, width - 30), 44);
}

bool PayPasswordSheet::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed here and still goes on to the base class.
    if (watched == body_ && event->type() == QEvent::Resize)
        layoutBody();
    return BottomSheet::eventFilter(watched, event);
}

} // namespace platform
