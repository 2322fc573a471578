#pragma once

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <optional>

namespace platform {
class ScrollView;
} // namespace platform

class QObject;
class QWidget;

// Builds the app's own navigation bar (the platform's is never shown), its title and buttons, the
// content area below it and the custom tab bar's view. Every method that takes a superview adds the
// new view to it (on top) when one is given and returns the view; without one the caller owns it.
// Window sizes are the key window's, screen sizes the main screen's.
class ZKNavComponentFactory
{
public:
    using Action = platform::Button::Action;

    // The 64-pt blue bar at navReferenceFrame((0, 0, 320, 64)).
    static platform::View* initNavViewSuperView(QWidget* superView);
    // White bold title, 260 × 30, centred on the screen at y 42 whatever the superview's width.
    static platform::Label* createNavLabelTitle(const QString& title, QWidget* superView);
    // 44 × 44 at (0, 20); the images are background images for normal and highlighted.
    static platform::Button* createButtonReturnImage(const QString& image, const QString& highlightImage, Action action,
                                                     QObject* target, QWidget* superView);
    // 44 × 44 at the bar's right edge; black title, system font 14.
    static platform::Button* createButtonRightImage(const QString& image, const QString& highlightImage,
                                                    const QString& title, Action action, QObject* target,
                                                    QWidget* superView);
    // A clear view from `top` down to `bottom` above the window's bottom edge.
    static platform::View* initShowViewOriginY(qreal top, qreal bottom, QWidget* superView);
    // The 50-pt tab bar view (tag 2000) and, with a superview, the raised button's round backdrop
    // (tag 2001) added below it so that its upper 13 pt stand above the bar.
    static platform::View* initTabbarViewSuperView(QWidget* superView);

    // A list on a tab's root screen whose frame (in the screen's coordinates) runs under the tab bar
    // gets that much room below its content, so that its end rests above the bar.
    static void insetAboveTabbar(platform::ScrollView* list);

    // The tab bar view alone, without tag or backdrop; the image is not used.
    static platform::View* initTabbarViewBackImage(const QString& image, QWidget* superView);
    // A button at the frame with foreground images for normal and highlighted, black title, system font 14.
    static platform::Button* createButtonFrame(const QRectF& frame, const QString& image, const QString& highlightImage,
                                               const QString& title, Action action, QObject* target,
                                               QWidget* superView);
    // A clear label; colour, alignment and font apply only when given (valid, non-zero, set).
    static platform::Label* createlabelWithFrame(const QRectF& frame, const QColor& textColor,
                                                 Qt::Alignment textAlignment, const std::optional<QFont>& font,
                                                 const QString& text, QWidget* superView);
    static platform::ImageView* createImageViewWithFrame(const QRectF& frame, const QColor& imageBackColor,
                                                         QWidget* superView);
    static platform::ImageView* createImageViewWithFrame(const QRectF& frame, const QPixmap& image,
                                                         const QColor& imageBackColor, QWidget* superView);

    // (0, 0, 375, 64) on 667-pt-high screens, screen-wide on 736-pt-high ones, else the frame as given.
    static QRectF navReferenceFrame(const QRectF& frame);
    // Below system version 7 the frame moves up 20 pt.
    static QRectF iOS7ReferenceFrame(const QRectF& frame);
    // Below system version 7 the frame loses 20 pt of height.
    static QRectF iOS7NavReferenceFrame(const QRectF& frame);
};
