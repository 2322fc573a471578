#pragma once

#include "platform/NaviRoute.h"
#include "platform/OverlayView.h"

#include <QString>

#include <functional>

namespace platform {

class Button;
class Label;
class MapView;
class RepeatingTimer;
class View;

// The navigation kit's guidance window over the whole app window: the current instruction on top,
// the route on a map with the car's place, what is left of the trip and "退出导航" at the foot. The
// car moves one step every interval. Before the first guidance on a device the kit's notice asks
// for consent; declining closes the window.
class NaviGuidanceView : public OverlayView
{
    Q_OBJECT

public:
    static constexpr const char* kExitTitle = "退出导航";
    static constexpr const char* kAgreeTitle = "同意";
    static constexpr const char* kDeclineTitle = "不同意";
    static constexpr const char* kDeclarationAcceptedKey = "navi/declarationAccepted";

    // speakMode and dayNightType as NaviStrategyService holds them.
    NaviGuidanceView(const NaviRoute& route, int speakMode, int dayNightType, double intervalSeconds);

    // Called once, with the window already closed.
    void setExitHandler(std::function<void()> exit) { m_exit = std::move(exit); }
    void setDeclineHandler(std::function<void()> decline) { m_decline = std::move(decline); }

    void show();

    int currentStepIndex() const { return m_step; }
    bool isGuiding() const;
    bool isNight() const { return m_night; }
    QString instructionText() const;
    QString remainingText() const;
    MapView* mapView() const { return m_map; }

private:
    void fitToHost() override;
    void buildDeclaration();
    void startGuidance();
    void showStep();
    void advance();
    void close(const std::function<void()>& handler);

    NaviRoute m_route;
    int m_speakMode = 0;
    bool m_night = false;
    double m_interval = 1;
    int m_step = 0;

    View* m_top = nullptr;
    Label* m_instruction = nullptr;
    Label* m_next = nullptr;
    Label* m_voice = nullptr;
    MapView* m_map = nullptr;
    View* m_bottom = nullptr;
    Label* m_remaining = nullptr;
    Button* m_exitButton = nullptr;
    View* m_declaration = nullptr;
    RepeatingTimer* m_timer = nullptr;
    std::function<void()> m_exit;
    std::function<void()> m_decline;
};

} // namespace platform
