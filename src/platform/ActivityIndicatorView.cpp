/*
 * A timer advances step_ around the spokes and asks for a repaint; paintEvent derives each spoke's
 * opacity from step_ alone. The timer's active state is also what isAnimating reports.
 */
#include "platform/ActivityIndicatorView.h"

#include <QPainter>
#include <QTimer>
#include <QtMath>

#include <cmath>

namespace platform {

namespace {

constexpr int kSpokes = 12;
// Twelve steps of 80 ms make one turn in 960 ms.
constexpr int kStepMs = 80;

} // namespace

ActivityIndicatorView::ActivityIndicatorView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_ = new QTimer(this);
    timer_->setInterval(kStepMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % kSpokes;
        update();
    });
    QWidget::setVisible(false);
}

void ActivityIndicatorView::startAnimating()
{
    timer_->start();
    show();
}

void ActivityIndicatorView::stopAnimating()
{
    timer_->stop();
    if (hidesWhenStopped_)
        hide();
}

bool ActivityIndicatorView::isAnimating() const
{
    return timer_->isActive();
}

void ActivityIndicatorView::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    hidesWhenStopped_ = hides;
    if (hides && !isAnimating())
        hide();
}

QSize ActivityIndicatorView::sizeHint() const
{
    return QSize(20, 20);
}

void ActivityIndicatorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const qreal outer = qMin(width(), height()) / 2.0;
    const qreal inner = outer * 0.45;
    const qreal thickness = qMax(1.5, outer / 5.5);
    for (int i = 0; i < kSpokes; ++i) {
        // Steps since the spoke was brightest; adding kSpokes avoids a negative remainder. With
        // step_ 2, spoke 2 has age 0 and full opacity, while spoke 3 has age 11 and a quarter of
        // it.
        const int age = (step_ - i + kSpokes) % kSpokes;
        QColor spoke = color_;
        spoke.setAlphaF(float(color_.alphaF() * (1.0 - 0.75 * age / (kSpokes - 1))));
        painter.setPen(QPen(spoke, thickness, Qt::SolidLine, Qt::RoundCap));
        // The quarter turn back puts spoke 0 at the top.
        const qreal angle = 2 * M_PI * i / kSpokes - M_PI / 2;
        const QPointF direction(std::cos(angle), std::sin(angle));
        // Ending half a thickness early leaves room for the round cap inside the widget.
        painter.drawLine(centre + direction * inner, centre + direction * (outer - thickness / 2));
    }
}

} // namespace platform
