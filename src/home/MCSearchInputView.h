#pragma once

#include "platform/TextFieldDelegate.h"
#include "platform/View.h"

#include <QString>
#include <QStringList>

namespace platform {
class Button;
class TextField;
} // namespace platform

// A drop-down range panel under the market's filter bar (mileage, price, age): preset ranges three
// to a row, then a row to type a minimum and a maximum and confirm them. It publishes what the user
// did in buttonString a moment after the tap: "0", "1", … for a preset, "99" for an accepted typed
// range (read from the two fields), "100" for "收起"; a tap on the dimmed area publishes "100" at once.
class MCSearchInputView : public platform::View, public platform::TextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString buttonString READ buttonString WRITE setButtonString NOTIFY buttonStringChanged)

public:
    static constexpr int kMiniFieldTag = 3000;
    static constexpr int kMaxFieldTag = 3001;
    static constexpr int kConfirmTag = 1099;
    // Delays of the publication and of an input tip, in seconds.
    static constexpr double kPublishDelay = 0.1;
    static constexpr double kTipDelay = 0.5;

    explicit MCSearchInputView(QWidget* parent = nullptr);

    QString buttonString() const { return m_buttonString; }
    // Notifies on every set.
    void setButtonString(const QString& value);

    platform::TextField* miniTextField() const { return m_miniTextField; }
    platform::TextField* maxTextField() const { return m_maxTextField; }

    // The preset grid and the custom row; unit is the placeholder of both fields.
    void creatUI(const QStringList& labels, const QString& unit);

    void searchInputButtonAction(platform::Button* sender);
    void changeClose();

    // The tip that refuses the typed range, or empty when it is accepted.
    QString rangeTip() const;

    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;

signals:
    void buttonStringChanged(const QString& buttonString);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A touch on the panel itself closes the keyboard.
    void mousePressEvent(QMouseEvent* event) override;

private:
    platform::TextField* addField(const QRectF& frame, int tag, const QString& unit, QWidget* superView);

    QString m_buttonString;
    platform::TextField* m_miniTextField = nullptr;
    platform::TextField* m_maxTextField = nullptr;
};
