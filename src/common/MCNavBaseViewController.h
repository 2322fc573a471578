#pragma once

#include "common/MCBottomButtonView.h"
#include "common/SendOnce.h"
#include "platform/Button.h"
#include "platform/ProgressHUD.h"
#include "platform/ProgressHUDDelegate.h"
#include "platform/ScrollView.h"
#include "platform/ScrollViewDelegate.h"
#include "platform/View.h"
#include "platform/ViewController.h"

#include <QLabel>
#include <QPointer>
#include <QString>

// The base of nearly every screen: draws its own 64-pt navigation bar, offers a centred retry button
// for failed loads, a busy overlay that guards against double submits, an error overlay, and for form
// screens a scrolling content area with a 74-pt bottom button bar. Screens customise it by overriding
// the hooks and setting the protected fields; overrides of viewDidLoad, viewWillDisappear and
// viewDidDisappear call the base first.
class MCNavBaseViewController : public platform::ViewController,
                                public platform::ProgressHUDDelegate,
                                public platform::ScrollViewDelegate
{
    Q_OBJECT

public:
    explicit MCNavBaseViewController(QObject* parent = nullptr);
    ~MCNavBaseViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // --- Hooks.
    // Sets titleString and the bar's image names; the base uses the back image "返回" and no right image.
    virtual void setButtonString();
    virtual void creatNav();
    // Creates the retry button once (tag 1000, centred) and hides it; screens show failedButton after
    // a failed load.
    virtual void creatFaildUI();
    virtual void setRightBarButtionItemEnabled();
    virtual void setRightBarButtionItemHidden();
    // The base hides mainScrollView and the bottom bar; form screens show them.
    virtual void setScrollViewAndButton();
    // The retry button's action; the base does nothing.
    virtual void retry();
    // The base pops this screen, animated.
    virtual void backNavButton(platform::Button* sender);
    virtual void rightBarButton(platform::Button* sender);

    // --- Overlays.
    // Shows the busy overlay with the text and sets netting. netting clears and the overlay hides
    // busyGuardSeconds() after this call at the latest, unless a later call showed it again.
    void showHUDWithState(const QString& state,
                          platform::ProgressHUD::Mode modeType = platform::ProgressHUD::Mode::Indeterminate);
    // Clears netting; the overlay hides after the delay.
    void hideHUD(bool animated, double afterDelay);
    // The error image "联网失败.png" with the message for 1.2 s; clears netting and gives sendOnce back.
    void showErrorHUD(const QString& message);

    // Form layout: the content view in a scroll area under the bar and the bottom bar with the title.
    void creatUI(QWidget* contentView, double viewHeight, const QString& buttonString);

    MCBottomButtonView* bottomButtonView() const { return m_bottomButtonView; }
    bool isNetting() const { return netting; }

    // The busy guard's wait (60 s); tests shorten it.
    double busyGuardSeconds() const { return m_busyGuardSeconds; }
    void setBusyGuardSeconds(double seconds) { m_busyGuardSeconds = seconds; }

    static constexpr double kErrorHUDSeconds = 1.2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Where the overlay goes: the navigation controller's view, so it covers the bar too.
    QWidget* hudHost();
    platform::ProgressHUD* ensureHUD();

    QString titleString;
    QString leftImageString;
    QString rightImageString;
    platform::View* viewNav = nullptr;
    QLabel* titleLabel = nullptr;
    platform::Button* leftButton = nullptr;
    platform::Button* rightButton = nullptr;
    platform::View* viewShow = nullptr;
    platform::Button* failedButton = nullptr;
    QPointer<platform::ProgressHUD> HUD;
    bool netting = false;
    platform::ScrollView* mainScrollView = nullptr;
    double selfViewHeight = 0;
    // Held by a sending action from its send until a failure shows (showErrorHUD gives it back; other
    // ways of showing one give it back themselves) or the screen has left.
    SendOnce sendOnce;

private:
    MCBottomButtonView* m_bottomButtonView = nullptr;
    double m_busyGuardSeconds = 60;
    // Each busy overlay's wait clears the guard only while that showing is the current one.
    quint64 m_busyGeneration = 0;
};
