#pragma once

#include <QString>

class QWidget;

namespace platform {
class ProgressHUD;
}

// Short toasts and a dimmed busy overlay that any code can show. Without a view they go to the app's
// window. Toasts (an icon and a text) disappear by themselves 0.7 s after they appeared; the busy
// overlay stays until hideHUDForView with the same view.
class ProgressToast
{
public:
    static void showSuccess(const QString& text);
    static void showError(const QString& text);
    static void showSuccess(const QString& text, QWidget* view);
    static void showError(const QString& text, QWidget* view);
    // The icon is an image name.
    static void show(const QString& text, const QString& icon, QWidget* view);

    static platform::ProgressHUD* showMessage(const QString& text, QWidget* view);
    static platform::ProgressHUD* showMessage(const QString& text);

    // Hides, animated, the overlay lying directly on the view; nothing when there is none.
    static void hideHUDForView(QWidget* view);
    static void hideHUD();

    // How long a toast stays.
    static constexpr double kToastSeconds = 0.7;
};
