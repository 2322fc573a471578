#pragma once

#include "platform/ViewController.h"

#include <QList>
#include <QPointer>

namespace platform {

// A stack of screens. Only the top one's view shows. Pushed screens become owned by the stack;
// popped ones are deleted (deleteLater) after their disappear callbacks, so a popped pointer
// is good until the event loop runs again.
class NavigationController : public ViewController
{
    Q_OBJECT

public:
    explicit NavigationController(ViewController* root, QObject* parent = nullptr);

    void pushViewController(ViewController* controller, bool animated);
    // Null (and no change) when only the root is left.
    ViewController* popViewControllerAnimated(bool animated);
    // The popped screens, bottom to top; empty when the controller is not in the stack or on top.
    QList<ViewController*> popToViewController(ViewController* controller, bool animated);
    QList<ViewController*> popToRootViewControllerAnimated(bool animated);

    QList<ViewController*> viewControllers() const;
    ViewController* topViewController() const;

    // A screen another object keeps outlives its place in a stack: popped, it goes back to its keeper
    // (which then owns it) instead of being deleted, and can be pushed again as it was left. Without
    // a keeper (null lets go), or once the keeper is gone, a popped screen is deleted.
    static void setKeeper(ViewController* screen, QObject* keeper);
    static QObject* keeper(const ViewController* screen);

    // Screens draw their own bars; the platform's bar is never drawn, the flag is kept for callers.
    void setNavigationBarHidden(bool hidden, bool animated = false);
    bool isNavigationBarHidden() const;

protected:
    void loadView() override;
    QList<ViewController*> appearanceChildren() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<ViewController*> popToIndex(int index, bool animated);
    void finishTransition();
    void placeView(ViewController* controller);

    QList<ViewController*> m_stack;
    QPointer<Transition> m_transition;
    bool m_barHidden = false;
};

} // namespace platform
