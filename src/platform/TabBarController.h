#pragma once

#include "platform/ViewController.h"

#include <QList>

namespace platform {

// Tabs of screens, one shown at a time, filling the controller's view. The platform's tab bar is
// never drawn: the app adds its own bar as a child of view(), which stays above the tabs' content.
class TabBarController : public ViewController
{
    Q_OBJECT

public:
    explicit TabBarController(QObject* parent = nullptr);

    // Takes ownership; controllers of an earlier list that are not in the new one are deleted.
    // Selects the first tab when the selection is no longer valid.
    void setViewControllers(const QList<ViewController*>& controllers);
    QList<ViewController*> viewControllers() const;

    // -1 while there are no tabs.
    int selectedIndex() const;
    // An index outside the tabs changes nothing.
    void setSelectedIndex(int index);
    ViewController* selectedViewController() const;
    void setSelectedViewController(ViewController* controller);

    // Recorded only: the platform's bar is never drawn.
    void setTabBarHidden(bool hidden);
    bool isTabBarHidden() const;

signals:
    void selectedIndexChanged(int index);

protected:
    void loadView() override;
    QList<ViewController*> appearanceChildren() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSelected();

    QList<ViewController*> m_tabs;
    int m_selected = -1;
    bool m_tabBarHidden = false;
};

} // namespace platform
