/*
 * Draws a tappable strip with an icon and a title, and runs the caller's action on a tap. The
 * constructor does all the work; the style is kept as a member because the tap handler needs its
 * colours later.
 */
#include "wallet/MCWalletTipStrip.h"

#include "common/ComponentFactory.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/Window.h"

MCWalletTipStrip::MCWalletTipStrip(const QRectF& frame, const QString& title, const Style& style,
                                   std::function<void()> action, QWidget* parent)
    : platform::View(parent)
    , m_style(style)
{
    ComponentFactory::place(this, frame, parent);
    platform::View::fillBackground(this, style.background);
    ComponentFactory::imageViewWithFrame(QRectF(17, style.iconY, 15.5, 15.5),
                                         platform::Image::named(QStringLiteral("重要图标"), QSizeF(15.5, 15.5)), this);
    // A label height of 0 falls back to the strip's height, which centres the title vertically in
    // it.
    ComponentFactory::labelWithFrame(
        QRectF(style.labelX, 0, frame.width(), style.labelHeight > 0 ? style.labelHeight : frame.height()), Qt::black,
        Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(16), title, this);
    new platform::TapGestureRecognizer(this, [this, action](platform::TapGestureRecognizer*) {
        if (platform::Window* window = platform::Window::key())
            window->endEditing();
        platform::View::fillBackground(this, m_style.flash);
        // The colour change is only scheduled here, so the action below starts at once, while the
        // flash is still showing.
        platform::Dispatch::after(this, 0.1, [this] { platform::View::fillBackground(this, m_style.restored); });
        action();
    });
}
