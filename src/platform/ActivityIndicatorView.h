#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

namespace platform {

// The phone's spinner: twelve spokes, the brightest one turning while it animates. Hidden while
// stopped unless told otherwise.
class ActivityIndicatorView : public QWidget
{
    Q_OBJECT
public:
    explicit ActivityIndicatorView(QWidget* parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

    QColor color() const { return color_; }
    void setColor(const QColor& color);

    void setHidesWhenStopped(bool hides);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* timer_ = nullptr;
    QColor color_{Qt::gray};
    int step_ = 0;
    bool hidesWhenStopped_ = true;
};

} // namespace platform
