#pragma once

#include <QImage>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSize>
#include <QtGlobal>

// The upload server's sample photos are 480 × 320; a view gets one decoded at the size it shows, in
// that shape, so the shape tells a sample photo from the local picture a view shows meanwhile.
inline bool isSamplePhoto(const QPixmap& image)
{
    // Within the pixel a scaled decode rounds to.
    return !image.isNull() && image.width() <= 480 && qAbs(image.height() - image.width() * 320.0 / 480) <= 1;
}

// A picture that compresses as little as a camera's: no two neighbouring pixels alike, so encoding it
// takes its time. The same seed makes the same picture.
inline QImage noisyPicture(const QSize& size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}
