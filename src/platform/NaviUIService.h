#pragma once

#include "platform/NaviGuidanceView.h"

#include <QObject>
#include <QPointer>

namespace platform {

class NaviUIManagerDelegate;

// Shows the navigation kit's guidance window for the route found last. One window at a time: a new
// one closes the one before without a word to its delegate.
class NaviUIService : public QObject
{
    Q_OBJECT

public:
    static constexpr double kDefaultGuidanceIntervalSeconds = 3;

    explicit NaviUIService(QObject* parent = nullptr);
    ~NaviUIService() override;

    // naviType 0 is guidance along the road. The phone window does not turn, so isNeedLandscape
    // only records the wish.
    void showNaviUI(int naviType, NaviUIManagerDelegate* delegete, bool isNeedLandscape);
    // Closes the window without telling its delegate.
    void dismissNaviUI();

    NaviGuidanceView* guidanceView() const { return m_view; }
    bool wantsLandscape() const { return m_landscape; }

    // How long the car takes for one step of the route.
    double guidanceIntervalSeconds() const { return m_interval; }
    void setGuidanceIntervalSeconds(double seconds) { m_interval = seconds; }

private:
    QPointer<NaviGuidanceView> m_view;
    bool m_landscape = false;
    double m_interval = kDefaultGuidanceIntervalSeconds;
};

} // namespace platform
