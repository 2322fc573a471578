#pragma once

#include <QPointer>
#include <QString>

namespace platform {
class AlertView;
}

// The tip of a refused keystroke. A field may ask about one keystroke more than once; one alert
// for it is enough, so a tip with the same words is not shown again while it still shows.
class InputTip
{
public:
    void show(const QString& message);
    bool isShowing() const;

private:
    QPointer<platform::AlertView> m_alert;
    bool m_opening = false;
};
