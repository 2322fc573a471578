#pragma once

class QWAlertView;

// Told which button of a price alert was pressed. Optional; does nothing unless overridden.
class QWAlertViewDelegate
{
public:
    virtual ~QWAlertViewDelegate() = default;

    // The position of the pressed button's title in the alert's title list (the first of equal
    // titles). The alert stays on screen until hidden.
    virtual void alertView(QWAlertView* /*alertView*/, int /*buttonIndex*/) {}
};
