#pragma once

#include "platform/OverlayView.h"

#include <QString>

#include <functional>

namespace platform {

class ActivityIndicatorView;
class Button;
class Label;

// The navigation kit's panel while a route is being asked for: a spinner, the text and a cancel
// button, over the dimmed window.
class NaviPlanningView : public OverlayView
{
    Q_OBJECT

public:
    NaviPlanningView(const QString& text, const QString& cancelTitle, std::function<void()> cancel);

    // Over the app's window.
    void show();

private:
    void fitToHost() override;

    QWidget* m_box = nullptr;
    ActivityIndicatorView* m_spinner = nullptr;
    Label* m_text = nullptr;
    Button* m_cancel = nullptr;
};

} // namespace platform
