#pragma once

#include <QString>
#include <QWidget>

namespace platform {

// A row of boxes for a numeric code that shows one dot per digit and never the digits. Takes
// digits typed on the keyboard or pasted (a paste with anything but digits is refused whole;
// digits beyond the last box are dropped) and Backspace. Nothing can be copied out. The digits
// are wiped when the field is cleared, hidden or destroyed.
class PasscodeField : public QWidget
{
    Q_OBJECT
public:
    explicit PasscodeField(int length = 6, QWidget* parent = nullptr);
    ~PasscodeField() override;

    int length() const { return length_; }
    // How many boxes hold a digit.
    int count() const;
    bool isComplete() const;
    // The digits when every box holds one, else an empty text.
    QString code() const;
    void clear();

    // While off, keys and pastes are ignored.
    void setEntryEnabled(bool enabled);

    QSize sizeHint() const override;

signals:
    // The last box was filled; carries the digits.
    void completed(const QString& code);
    // A digit came or went.
    void countChanged(int count);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void enter(const QString& text);
    void wipe();

    int length_;
    QString digits_;
    bool enabled_ = true;
};

} // namespace platform
