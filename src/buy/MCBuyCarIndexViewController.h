#pragma once

#include "common/MCNavBaseViewController.h"

class MCBuyCarIndexView;

// The buy entry ("我要买车"): how buying goes, in six steps; "立即买车" opens a new buy request form
// each time, and the bar's right button "买车记录" the user's buy requests. It sends no request.
class MCBuyCarIndexViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCBuyCarIndexViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void setScrollViewAndButton() override;
    void rightBarButton(platform::Button* sender) override;

    void setUI();

    MCBuyCarIndexView* buyCarIndexView() const { return m_buyCarIndexView; }

private:
    MCBuyCarIndexView* m_buyCarIndexView = nullptr;
};
