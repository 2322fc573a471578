/*
 * Puts progress overlays on a host widget, which hostFor() picks in the same way for showing and
 * hiding. The toast calls end in show(), which sets up the overlay and its own removal in one go.
 * The busy overlay has no such end, so its caller pairs showMessage() with hideHUDForView().
 */
#include "common/ProgressToast.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/OverlayHost.h"
#include "platform/ProgressHUD.h"
#include "platform/Window.h"

namespace {

// The app's window when no view is given.
QWidget* hostFor(QWidget* view)
{
    if (view)
        return view;
    if (platform::Window* window = platform::Window::key())
        return window;
    // Last choice, when there is neither a view nor a key window. It may be null too, and then
    // nothing is shown.
    return platform::OverlayHost::defaultHost();
}

} // namespace

void ProgressToast::showSuccess(const QString& text)
{
    showSuccess(text, nullptr);
}

void ProgressToast::showError(const QString& text)
{
    showError(text, nullptr);
}

void ProgressToast::showSuccess(const QString& text, QWidget* view)
{
    show(text, QStringLiteral("success.png"), view);
}

void ProgressToast::showError(const QString& text, QWidget* view)
{
    show(text, QStringLiteral("error.png"), view);
}

void ProgressToast::show(const QString& text, const QString& icon, QWidget* view)
{
    QWidget* host = hostFor(view);
    if (!host)
        return;
    auto* hud = new platform::ProgressHUD(host);
    hud->setLabelText(text);
    hud->setCustomView(new platform::ImageView(platform::Image::named(icon)));
    hud->setMode(platform::ProgressHUD::Mode::CustomView);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(true);
    // The delayed hide is requested right away, so no caller has to keep the overlay.
    hud->hide(true, kToastSeconds);
}

platform::ProgressHUD* ProgressToast::showMessage(const QString& text, QWidget* view)
{
    QWidget* host = hostFor(view);
    if (!host)
        return nullptr;
    auto* hud = new platform::ProgressHUD(host);
    hud->setLabelText(text);
    hud->setDimBackground(true);
    // Hiding also takes the overlay off the host; otherwise hidden ones would pile up there.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(true);
    return hud;
}

platform::ProgressHUD* ProgressToast::showMessage(const QString& text)
{
    return showMessage(text, nullptr);
}

void ProgressToast::hideHUDForView(QWidget* view)
{
    // The host is looked up afresh: for a null view, the overlay is found if the key window is
    // still the one it was shown on.
    platform::ProgressHUD::hideHUDForView(hostFor(view), true);
}

void ProgressToast::hideHUD()
{
    hideHUDForView(nullptr);
}
