#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace platform {

class NavigationController;
class TabBarController;
class Transition;
class Window;

// A screen: owns a lazily made view and receives lifecycle callbacks in the platform's order.
//
// Appearance: for push, pop, tab switch, present, dismiss and window root switch the callbacks run as
//   leaving.viewWillDisappear, coming.viewWillAppear, (transition), leaving.viewDidDisappear,
//   coming.viewDidAppear
// and a container passes them on to its visible child after its own. Each screen gets each callback
// once per change: a screen that is already shown does not appear again.
//
// Ownership: a container owns its children; a presenter owns what it presents and deletes it
// (deleteLater) once dismissed; a screen deletes its view.
class ViewController : public QObject
{
    Q_OBJECT

public:
    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    // Loads the view on first use: loadView, then viewDidLoad, exactly once.
    QWidget* view();
    bool isViewLoaded() const;

    QString title() const;
    void setTitle(const QString& title);

    // The nearest enclosing container of that kind, or null.
    NavigationController* navigationController() const;
    // Pushes a new screen on this screen's navigation stack, which takes it. Without a stack the
    // screen is deleted and false returned, so a caller never leaks or pushes on nothing.
    bool pushOnNavigationController(ViewController* screen, bool animated = true);
    TabBarController* tabBarController() const;
    ViewController* parentViewController() const;
    QList<ViewController*> childViewControllers() const;

    // Covers the window with the controller's view (sliding up when animated) and takes ownership.
    // The presentation is made by the outermost container of this screen; one at a time, like the
    // platform: presenting over a screen that already presents one is refused with a warning.
    void presentViewController(ViewController* controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this screen (or its outermost container) presents, or else the presentation
    // this screen belongs to. The completion runs after the transition.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const;
    ViewController* presentingViewController() const;

    // Between the start of its appearance and the start of its disappearance.
    bool isShowing() const;

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}

protected:
    // Makes the view; the default is a white, screen-sized widget. An override calls setView.
    virtual void loadView();
    void setView(QWidget* view);

    // Containment: the child becomes owned by this controller.
    void addChildViewController(ViewController* child);
    void removeChildViewController(ViewController* child);
    // The children that share this controller's appearance callbacks.
    virtual QList<ViewController*> appearanceChildren() const;

    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

private:
    friend class NavigationController;
    friend class TabBarController;
    friend class Window;

    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    ViewController* outermost();
    // The screen on top of this one's presentation chain (this one when it presents nothing).
    ViewController* topOfPresentationChain();

    QPointer<QWidget> m_view;
    bool m_loading = false;
    QString m_title;
    QPointer<ViewController> m_parent;
    QList<ViewController*> m_children;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    QPointer<Transition> m_presentation;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_appearanceAnimated = false;
    QList<QPointer<ViewController>> m_forwardedTo;
};

} // namespace platform
