#pragma once

#include "common/MCNavBaseViewController.h"

#include <QVariantMap>

#include <memory>

class TRQHttpApi;

namespace platform {
class Switch;
}

// "推送设置": one switch for the user's push messages. It reads the server's choice each time it
// is about to show and sends every change at once; a failed change leaves the switch as the user
// put it.
class MCTuiSongViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCTuiSongViewController(QObject* parent = nullptr);
    ~MCTuiSongViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;

    void requestCurrState();
    void changeState();

    platform::Switch* switchT() const { return m_switchT; }
    QVariantMap state() const { return m_state; }

private:
    void createUI();
    void changeCueeState();
    TRQHttpApi& httpApi();

    platform::Switch* m_switchT = nullptr;
    std::unique_ptr<TRQHttpApi> m_httpApi;
    QVariantMap m_state;
};
