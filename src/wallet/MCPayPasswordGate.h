#pragma once

#include "platform/PayPasswordSheet.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class TRQHttpApi;

// The pay-password gate in front of the wallet's card and payment screens: asks the server whether
// the user has a pay password (30728); with one, opens the way; without one, offers the six-digit
// sheet to set it (30727). The digits go only into the request, never into a field that outlives it.
class MCPayPasswordGate : public QObject
{
    Q_OBJECT

public:
    // removeDelaySeconds: how long the sheet shows "设置成功" before it goes.
    MCPayPasswordGate(double removeDelaySeconds, QObject* parent = nullptr);
    ~MCPayPasswordGate() override;

    // open runs when the user has a pay password; failure shows a failed 30728's words.
    void requestYesOrNoHavePwd(std::function<void()> open, std::function<void(const QString&)> failure);

    platform::PayPasswordSheet* passwordView() const { return m_passwordView; }

private:
    void offerToSetPassword();
    void setPassword(const QString& password);
    void removeSheetLater(double seconds);

    double m_removeDelaySeconds;
    std::unique_ptr<TRQHttpApi> httpApi;
    QPointer<platform::PayPasswordSheet> m_passwordView;
};
