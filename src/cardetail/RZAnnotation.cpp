#include "cardetail/RZAnnotation.h"

#include "platform/Image.h"

namespace {

const QSizeF kPinSize(28, 38);

} // namespace

platform::MapAnnotation RZAnnotation::annotation() const
{
    platform::MapAnnotation pin(m_coordinate, m_title, m_subtitle);
    pin.image = platform::Image::named(QStringLiteral("车友地址"), kPinSize);
    // The picture's tip, not its centre, marks the place.
    pin.centerOffset = QPointF(0, -kPinSize.height() / 2);
    return pin;
}
