#pragma once

#include "platform/OverlayView.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace platform {

class AlertView;

// Optional methods do nothing unless overridden.
class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView* alertView, int buttonIndex);
};

// A phone-style alert drawn inside the host window: a dimmed backdrop over the whole host and a
// centred white rounded box with title, message, an optional text field and the buttons. Button
// indexes: the cancel button (when given) is 0, the other buttons follow in order. A tap tells the
// delegate and the handler, then the alert removes and deletes itself.
class AlertView : public OverlayView
{
    Q_OBJECT
public:
    AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
              const QString& cancelButtonTitle, const QStringList& otherButtonTitles = {});

    QString title() const;
    QString message() const;

    // A delegate that is also a QObject is forgotten when it is destroyed.
    AlertViewDelegate* delegate() const;
    void setDelegate(AlertViewDelegate* delegate);
    // Called after the delegate with the tapped index.
    void setClickedHandler(std::function<void(int buttonIndex)> handler);

    int numberOfButtons() const;
    int cancelButtonIndex() const; // -1 when there is no cancel button
    QString buttonTitleAtIndex(int buttonIndex) const;

    // The plain text field under the message; its placeholder and input hints are the caller's.
    void setTextFieldVisible(bool visible);
    bool isTextFieldVisible() const;
    QLineEdit* textField() const;

    // When off, a tap only reports and the alert stays until dismiss().
    void setDismissesOnButtonTap(bool dismisses);

    // Shows the alert over host; without one, over the app's window.
    void show(QWidget* host = nullptr);

    // The box holding title, message, field and buttons.
    QWidget* contentView() const;

private:
    void buttonTapped(int buttonIndex);
    void fitToHost() override;

    AlertViewDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateObject_;
    bool delegateIsObject_ = false;
    std::function<void(int)> handler_;
    QString title_;
    QString message_;
    QStringList buttonTitles_;
    int cancelButtonIndex_ = -1;
    bool dismissesOnTap_ = true;
    QWidget* box_ = nullptr;
    QLineEdit* textField_ = nullptr;
};

} // namespace platform
