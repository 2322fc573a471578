#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace platform {

// The bar on top of the picker sheets: "取消" at the left, an optional title in the middle,
// "确定" at the right. White, blue buttons, a hairline below.
class PickerToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit PickerToolbar(QWidget* parent = nullptr);

    static constexpr int kHeight = 44;

    void setTitle(const QString& title);
    QString title() const;

    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* doneButton() const { return done_; }

signals:
    void cancelTapped();
    void doneTapped();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* cancel_ = nullptr;
    QPushButton* done_ = nullptr;
    QLabel* title_ = nullptr;
};

} // namespace platform
