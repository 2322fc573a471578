/*
 * Shows an error status on the key window and remembers the overlay, so that the next status can
 * replace it. The overlay removes itself once its time is up.
 */
#include "platform/StatusHUD.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/ProgressHUD.h"
#include "platform/Window.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace platform {

namespace {

const QColor kBoxColor(Qt::white);
const QColor kContentColor(51, 51, 51);

// A guarded pointer: it becomes null by itself when the overlay is deleted.
QPointer<ProgressHUD> g_shown;

// The marks are drawn for dark boxes; this box is light.
QPixmap tinted(const QPixmap& mark)
{
    QPixmap out(mark.size());
    out.setDevicePixelRatio(mark.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.drawPixmap(0, 0, mark);
    // SourceIn keeps the transparency of the mark already drawn and replaces its colour, so the
    // fill takes the mark's shape.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(out.rect(), kContentColor);
    return out;
}

} // namespace

void StatusHUD::showErrorWithStatus(const QString& status)
{
    Window* window = Window::key();
    if (!window)
        return;
    if (g_shown)
        g_shown->hide(false);

    auto* hud = new ProgressHUD(window);
    hud->setBezelColor(kBoxColor);
    hud->setContentColor(kContentColor);
    hud->setCustomView(new ImageView(tinted(Image::named(QStringLiteral("error.png")))));
    hud->setMode(ProgressHUD::Mode::CustomView);
    hud->setLabelText(status);
    hud->setUserInteractionEnabled(false);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(true);
    hud->hide(true, displayDurationForString(status));
    g_shown = hud;
}

double StatusHUD::displayDurationForString(const QString& status)
{
    // Ten characters stay for 1.1 s; the 5 s limit is reached at 75.
    return std::min(0.5 + 0.06 * double(status.size()), 5.0);
}

} // namespace platform
