#pragma once

#include "platform/OverlayView.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

class ActionSheet;

// Optional methods do nothing unless overridden.
class ActionSheetDelegate
{
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet* actionSheet, int buttonIndex);
};

// A phone-style sheet of choices that slides up from the bottom of the host over a dimmed
// backdrop. Button indexes: the destructive button (when given) first, then the other buttons in
// order, the cancel button last. A tap on a button, or on the backdrop when there is a cancel
// button (reported as cancel), tells the delegate and the handler; then the sheet removes and
// deletes itself.
class ActionSheet : public OverlayView
{
    Q_OBJECT
public:
    ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                const QString& destructiveButtonTitle, const QStringList& otherButtonTitles);

    QString title() const;

    // A delegate that is also a QObject is forgotten when it is destroyed.
    ActionSheetDelegate* delegate() const;
    void setDelegate(ActionSheetDelegate* delegate);
    // Called after the delegate with the tapped index.
    void setClickedHandler(std::function<void(int buttonIndex)> handler);

    int numberOfButtons() const;
    int cancelButtonIndex() const; // -1 when there is none
    int destructiveButtonIndex() const; // -1 when there is none
    QString buttonTitleAtIndex(int buttonIndex) const;

    // Shows the sheet over view (the screen's view); without one, over the app's window.
    void showInView(QWidget* view);
    void show(QWidget* host = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buttonTapped(int buttonIndex);
    void fitToHost() override;
    QRect panelRestingGeometry() const;

    ActionSheetDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateObject_;
    bool delegateIsObject_ = false;
    std::function<void(int)> handler_;
    QString title_;
    QStringList buttonTitles_;
    int cancelButtonIndex_ = -1;
    int destructiveButtonIndex_ = -1;
    QWidget* panel_ = nullptr;
};

} // namespace platform
