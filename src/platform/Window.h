#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace platform {

class ViewController;

// The phone's one window: a fixed, screen-sized top-level widget holding the root screen.
// Presented screens and overlays (alerts, toasts, sheets) are child widgets of the window;
// overlays always stay above the screens.
class Window : public QWidget
{
    Q_OBJECT

public:
    enum class StatusBarStyle { Default, LightContent };

    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // The window does not own its roots: whoever sets a root keeps it alive, also after
    // another root replaced it. Appearance callbacks run when the window is visible.
    void setRootViewController(ViewController* controller);
    ViewController* rootViewController() const;

    void makeKeyAndVisible();
    // The window made key last, while it exists.
    static Window* key();

    // Where overlays go: their parent widget. New children stay above all screens.
    QWidget* overlayHost();

    void setStatusBarStyle(StatusBarStyle style);
    StatusBarStyle statusBarStyle() const;

    // Drops keyboard focus anywhere in the window, closing the keyboard.
    void endEditing();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class ViewController;

    // Presented screens' views lie above the root's view, bottom to top.
    void addPresentedView(QWidget* view);
    void removePresentedView(QWidget* view);
    void raiseOverlays();
    // Puts a root and what it presents into the window, or takes them out (keeping their views).
    void attachChain(ViewController* root);
    void detachChain(ViewController* root);
    bool isScreenView(const QWidget* widget) const;

    QPointer<ViewController> m_root;
    QList<QPointer<QWidget>> m_screenViews;
    StatusBarStyle m_statusBarStyle = StatusBarStyle::Default;
};

} // namespace platform
