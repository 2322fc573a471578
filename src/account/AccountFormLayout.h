#pragma once

#include "platform/Button.h"
#include "platform/TextInputTraits.h"

#include <QRectF>
#include <QString>

class QWidget;

namespace platform {
class ImageView;
class TextField;
class TextFieldDelegate;
} // namespace platform

// The look the account forms share: white rows of 55 points on the 667- and 736-point screens
// (45 on others) one point apart, a 21-point icon at the left, the field from x 46, and the wide
// blue button at y 280.
class AccountFormLayout
{
public:
    static qreal rowHeight();
    // Row i, full width.
    static QRectF rowFrame(int row);
    // Adds the white strip of row i and its icon.
    static platform::ImageView* addRow(QWidget* form, int row, const QString& iconName);
    // A field of row i from x 46, `width` wide: black system font 16, clear button while editing,
    // no autocorrection.
    static platform::TextField* addField(QWidget* form, int row, qreal width, const QString& placeholder,
                                         platform::TextInputTraits::KeyboardType keyboard,
                                         platform::TextFieldDelegate* delegate, int tag);
    // The wide blue button: white bold 18 on RGB (3, 180, 242), corners of 10.
    static platform::Button* addWideButton(QWidget* form, const QString& title, int tag, QObject* target,
                                           platform::Button::Action action);
    // The eye button at the right end of row i: a tap shows or hides `field`'s text.
    static platform::Button* addEyeButton(QWidget* form, int row, platform::TextField* field, int tag);

    static QPixmap icon(const QString& name);

    static constexpr qreal kFieldX = 46;
    static constexpr qreal kMargin = 17;
    static constexpr qreal kEyeSide = 44;
};
