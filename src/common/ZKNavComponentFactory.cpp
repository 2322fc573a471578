/*
 * Creates a view, sets its look and hands it with its frame to ComponentFactory::place, which is
 * given the superview as well. Frames are worked out from the current screen or window size at the
 * time of the call, so a later size change needs a new frame from the caller. Corrections for
 * screen height or system version are made method by method before placing, and frames passed in
 * by callers are used as they are.
 */
#include "common/ZKNavComponentFactory.h"

#include "common/ComponentFactory.h"
#include "platform/Application.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

#include <algorithm>

using platform::Button;

namespace {

const QColor kBarColor(3, 180, 242);
const QColor kTabBarColor(248, 248, 248);
constexpr qreal kButtonSide = 44;
constexpr qreal kTabBarHeight = 50;
constexpr qreal kBackdropSide = 56;
constexpr int kTabBarTag = 2000;
constexpr int kBackdropTag = 2001;

QSizeF screenSize()
{
    return platform::Screen::main().bounds().size();
}

// The screen's size stands in while no window is key, so frames can still be worked out then.
QSizeF windowSize()
{
    if (platform::Window* window = platform::Window::key())
        return window->size();
    return screenSize();
}

// The version is compared as a number: 6.1 counts as before, 7.0 does not.
bool beforeSeven()
{
    return platform::Application::systemVersionNumber() < 7.0;
}

QFont titleFont()
{
    // Helvetica Bold for Latin letters; Chinese titles fall through to the app's font.
    QFont font;
    font.setFamilies({QStringLiteral("Helvetica"), platform::Font::family()});
    font.setBold(true);
    font.setPixelSize(20);
    return font;
}

// Common part of the return and right buttons. Both images are requested at the frame's size, and
// the action is moved on to the button, so it must not be used here after addTarget.
Button* barButton(const QRectF& frame, const QString& image, const QString& highlightImage,
                  ZKNavComponentFactory::Action action, QObject* target, QWidget* superView)
{
    auto* button = new Button(Button::Type::Custom);
    button->setBackgroundImage(platform::Image::named(image, frame.size()), Button::State::Normal);
    button->setBackgroundImage(platform::Image::named(highlightImage, frame.size()), Button::State::Highlighted);
    button->addTarget(target, std::move(action));
    ComponentFactory::place(button, frame, superView);
    return button;
}

} // namespace

platform::View* ZKNavComponentFactory::initNavViewSuperView(QWidget* superView)
{
    auto* bar = new platform::View;
    bar->setBackgroundColor(kBarColor);
    ComponentFactory::place(bar, navReferenceFrame(QRectF(0, 0, 320, 64)), superView);
    return bar;
}

platform::Label* ZKNavComponentFactory::createNavLabelTitle(const QString& title, QWidget* superView)
{
    auto* label = new platform::Label(title);
    label->setTextColor(Qt::white);
    label->setBackgroundColor(Qt::transparent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(titleFont());
    // A missing superview counts as width 0, which does no harm because moveCenter sets the final
    // x: a 375-pt-wide screen gives 187.5 - 130 = 57.5. The y stays 27, since 27 + 30 / 2 is 42.
    const qreal superWidth = superView ? superView->width() : 0;
    QRectF frame((superWidth - 260) / 2, 27, 260, 30);
    // Centred on the screen, not on the superview.
    frame.moveCenter(QPointF(screenSize().width() / 2, 42));
    ComponentFactory::place(label, frame, superView);
    return label;
}

Button* ZKNavComponentFactory::createButtonReturnImage(const QString& image, const QString& highlightImage,
                                                       Action action, QObject* target, QWidget* superView)
{
    // From y 20 a height of 44 reaches 64, the bottom edge of the navigation bar.
    return barButton(QRectF(0, 20, kButtonSide, kButtonSide), image, highlightImage, std::move(action), target,
                     superView);
}

Button* ZKNavComponentFactory::createButtonRightImage(const QString& image, const QString& highlightImage,
                                                      const QString& title, Action action, QObject* target,
                                                      QWidget* superView)
{
    // The x comes from the screen, not the superview: a width of 375 puts the button at 331.
    const QRectF frame(screenSize().width() - kButtonSide, 20, kButtonSide, kButtonSide);
    Button* button = barButton(frame, image, highlightImage, std::move(action), target, superView);
    button->setTitle(title);
    button->setTitleColor(Qt::black);
    button->setTitleFont(platform::Font::system(14));
    return button;
}

platform::View* ZKNavComponentFactory::initShowViewOriginY(qreal top, qreal bottom, QWidget* superView)
{
    auto* view = new platform::View;
    // In a 667-pt-high window, top 64 and bottom 50 leave a height of 553. Below system version 7
    // the whole area moves up with its height unchanged, so its bottom edge rises too.
    const QSizeF window = windowSize();
    ComponentFactory::place(view, iOS7ReferenceFrame(QRectF(0, top, window.width(), window.height() - top - bottom)),
                            superView);
    return view;
}

platform::View* ZKNavComponentFactory::initTabbarViewSuperView(QWidget* superView)
{
    const QSizeF screen = screenSize();
    auto* bar = new platform::View;
    platform::setTag(bar, kTabBarTag);
    bar->setBackgroundColor(kTabBarColor);
    // The bar is as wide as the screen but stands on the window's bottom edge: a height of 667
    // puts its top at 617.
    const QRectF barFrame = iOS7ReferenceFrame(
        QRectF(0, windowSize().height() - kTabBarHeight, screen.width(), kTabBarHeight));
    if (superView) {
        // The backdrop goes in first so that the bar covers its lower part.
        auto* backdrop = new platform::View;
        platform::setTag(backdrop, kBackdropTag);
        // A radius of half the side, 28 of 56, turns the square into a circle.
        backdrop->setCornerRadius(kBackdropSide / 2);
        backdrop->setBorder(1, QColor(204, 204, 204));
        backdrop->setBackgroundColor(kTabBarColor);
        // On a 667-pt-high screen the backdrop runs from 604 to 660. With a window of the same
        // height the bar starts at 617, which leaves 13 pt showing.
        ComponentFactory::place(
            backdrop, QRectF((screen.width() - kBackdropSide) / 2, screen.height() - 63, kBackdropSide, kBackdropSide),
            superView);
    }
    ComponentFactory::place(bar, barFrame, superView);
    return bar;
}

void ZKNavComponentFactory::insetAboveTabbar(platform::ScrollView* list)
{
    // An integer rectangle's bottom() is its last row, hence the + 1. With a 667-pt window the bar
    // starts at 617: a list from y 64 with height 603 ends at 667 and gets 50, while one ending at
    // 600 comes to -17 and gets 0.
    const qreal under = list->geometry().bottom() + 1 - (windowSize().height() - kTabBarHeight);
    QMarginsF inset = list->contentInset();
    // The bottom inset is replaced, not added to, so repeated calls give the same result; the
    // other three sides keep their values.
    inset.setBottom(std::max<qreal>(0, under));
    list->setContentInset(inset);
}

platform::View* ZKNavComponentFactory::initTabbarViewBackImage(const QString&, QWidget* superView)
{
    auto* bar = new platform::View;
    bar->setBackgroundColor(kTabBarColor);
    ComponentFactory::place(
        bar, iOS7ReferenceFrame(QRectF(0, windowSize().height() - kTabBarHeight, screenSize().width(), kTabBarHeight)),
        superView);
    return bar;
}

Button* ZKNavComponentFactory::createButtonFrame(const QRectF& frame, const QString& image,
                                                 const QString& highlightImage, const QString& title, Action action,
                                                 QObject* target, QWidget* superView)
{
    // Unlike barButton, this sets foreground images and asks for them by name alone, without a
    // size.
    auto* button = new Button(Button::Type::Custom);
    button->setImage(platform::Image::named(image), Button::State::Normal);
    button->setImage(platform::Image::named(highlightImage), Button::State::Highlighted);
    button->setTitle(title);
    button->setTitleColor(Qt::black);
    button->setTitleFont(platform::Font::system(14));
    button->addTarget(target, std::move(action));
    ComponentFactory::place(button, frame, superView);
    return button;
}

platform::Label* ZKNavComponentFactory::createlabelWithFrame(const QRectF& frame, const QColor& textColor,
                                                             Qt::Alignment textAlignment,
                                                             const std::optional<QFont>& font, const QString& text,
                                                             QWidget* superView)
{
    return ComponentFactory::labelWithFrame(frame, textColor, textAlignment, font, text, superView);
}

platform::ImageView* ZKNavComponentFactory::createImageViewWithFrame(const QRectF& frame, const QColor& imageBackColor,
                                                                     QWidget* superView)
{
    // A null pixmap makes a view that shows only its background colour.
    return createImageViewWithFrame(frame, QPixmap(), imageBackColor, superView);
}

platform::ImageView* ZKNavComponentFactory::createImageViewWithFrame(const QRectF& frame, const QPixmap& image,
                                                                     const QColor& imageBackColor, QWidget* superView)
{
    auto* imageView = new platform::ImageView(image);
    imageView->setBackgroundColor(imageBackColor);
    ComponentFactory::place(imageView, frame, superView);
    return imageView;
}

QRectF ZKNavComponentFactory::navReferenceFrame(const QRectF& frame)
{
    const QSizeF screen = screenSize();
    // Heights are compared exactly, and on a match the given frame is dropped, origin included. On
    // a 568-pt-high screen (0, 0, 320, 64) comes back unchanged.
    if (screen.height() == 667)
        return QRectF(0, 0, 375, 64);
    if (screen.height() == 736)
        return QRectF(0, 0, screen.width(), 64);
    return frame;
}

QRectF ZKNavComponentFactory::iOS7ReferenceFrame(const QRectF& frame)
{
    // Only the position changes: (0, 617, 375, 50) becomes (0, 597, 375, 50).
    return beforeSeven() ? frame.translated(0, -20) : frame;
}

QRectF ZKNavComponentFactory::iOS7NavReferenceFrame(const QRectF& frame)
{
    // The top edge stays and the bottom edge comes up, so a 64-pt bar becomes 44 pt high.
    return beforeSeven() ? frame.adjusted(0, 0, 0, -20) : frame;
}
