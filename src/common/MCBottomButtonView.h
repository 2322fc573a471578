#pragma once

#include "platform/View.h"

#include <QString>

namespace platform {
class Button;
}

// The bottom bar of form screens: a 74-pt strip with one large blue button. A tap sets the observed
// buttonString to the button's tag, "1000"; the screen acts on it and sets it back to "Default".
class MCBottomButtonView : public platform::View
{
    Q_OBJECT
    Q_PROPERTY(QString buttonString READ buttonString WRITE setButtonString NOTIFY buttonStringChanged)

public:
    explicit MCBottomButtonView(QWidget* parent = nullptr);

    // Builds the strip (tag 2000, the given white level and alpha) and its button (tag 1000).
    void creatUI(double alpha, double white, const QString& titleString);
    void setConfirmButtonState(bool enabled);
    void saleCarAction(platform::Button* sender);

    platform::Button* confirmButton() const { return m_confirmButton; }

    QString buttonString() const { return m_buttonString; }
    // Notifies on every set, also when unchanged.
    void setButtonString(const QString& value);

signals:
    void buttonStringChanged(const QString& value);

private:
    platform::Button* m_confirmButton = nullptr;
    QString m_buttonString;
};
