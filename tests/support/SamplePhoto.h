#pragma once

#include <QPixmap>
#include <QtGlobal>

// The upload server's sample photos are 480 × 320; a view gets one decoded at the size it shows, in
// that shape, so the shape tells a sample photo from the local picture a view shows meanwhile.
inline bool isSamplePhoto(const QPixmap& image)
{
    // Within the pixel a scaled decode rounds to.
    return !image.isNull() && image.width() <= 480 && qAbs(image.height() - image.width() * 320.0 / 480) <= 1;
}
