/*
 * Paints six small PNG pictures of the same car in different colours and hands them out by
 * relative path. One drawing routine takes the body and backdrop colours, paints from back to
 * front on an image in memory and encodes the result. Nothing is cached, so each call of all draws
 * and encodes the six again.
 */
#include "devserver/SampleImages.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace devserver {

namespace {

// A side view of a car on a plain backdrop.
QByteArray drawCar(const QColor& body, const QColor& sky)
{
    // The format has no alpha and a new image's pixels are undefined, so the fill must come before
    // the painting.
    QImage image(480, 320, QImage::Format_RGB32);
    image.fill(sky);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    painter.setBrush(QColor(200, 199, 204));
    painter.drawRect(0, 250, 480, 70);

    // The outline runs from the lower left corner over the roof to the lower right; closing it
    // draws the flat underside at height 235.
    QPainterPath shell;
    shell.moveTo(50, 235);
    shell.lineTo(50, 185);
    shell.quadTo(60, 165, 110, 160);
    shell.lineTo(160, 115);
    shell.quadTo(175, 100, 210, 100);
    shell.lineTo(320, 100);
    shell.quadTo(345, 100, 360, 115);
    shell.lineTo(400, 160);
    shell.quadTo(435, 165, 435, 190);
    shell.lineTo(435, 235);
    shell.closeSubpath();
    painter.setBrush(body);
    painter.drawPath(shell);

    painter.setBrush(QColor(220, 238, 250));
    QPainterPath front;
    front.moveTo(175, 158);
    front.lineTo(205, 118);
    front.lineTo(260, 118);
    front.lineTo(260, 158);
    front.closeSubpath();
    painter.drawPath(front);
    QPainterPath rear;
    rear.moveTo(275, 158);
    rear.lineTo(275, 118);
    rear.lineTo(320, 118);
    rear.lineTo(350, 158);
    rear.closeSubpath();
    painter.drawPath(rear);

    // Painted after the shell, since each wheel is centred on its lower edge: with a radius of 34
    // it reaches from 201 to 269, over the body above and the ground below.
    for (int x : {135, 350}) {
        painter.setBrush(QColor(40, 40, 40));
        painter.drawEllipse(QPoint(x, 235), 34, 34);
        painter.setBrush(QColor(190, 190, 190));
        painter.drawEllipse(QPoint(x, 235), 15, 15);
    }
    painter.setBrush(QColor(255, 214, 102));
    painter.drawRect(425, 175, 10, 12);
    // The painter must let go of the image before it is saved.
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

// The sample market's cars name car-1 to car-4 as their photos, so those paths must stay in step
// with it.
QMap<QString, QByteArray> SampleImages::all()
{
    const QColor sky(234, 246, 253);
    return {
        {QStringLiteral("sample/car-1.png"), drawCar(QColor(3, 180, 242), sky)},
        {QStringLiteral("sample/car-2.png"), drawCar(QColor(255, 123, 50), sky)},
        {QStringLiteral("sample/car-3.png"), drawCar(QColor(90, 90, 96), sky)},
        {QStringLiteral("sample/car-4.png"), drawCar(QColor(230, 230, 232), QColor(250, 240, 230))},
        {QStringLiteral("sample/newcar.png"), drawCar(QColor(220, 40, 50), QColor(240, 248, 255))},
        {QStringLiteral("sample/traincar.png"), drawCar(QColor(80, 170, 90), QColor(245, 250, 240))},
    };
}

} // namespace devserver
