#pragma once

#include "platform/LocationCoordinate2D.h"
#include "platform/NaviRoutePlanDelegate.h"
#include "platform/NaviUIManagerDelegate.h"
#include "platform/ViewController.h"

#include <QStringList>

// The trip to a dealer: hands the start and end to the navigation kit, which plans the route with
// the user's navigation settings and guides along it in its own window. The screen shows nothing of
// its own and leaves when the kit is done, fails or is cancelled, or when the kit is not ready.
class TRQCarNavViewController : public platform::ViewController,
                                public platform::NaviRoutePlanDelegate,
                                public platform::NaviUIManagerDelegate
{
    Q_OBJECT

public:
    static constexpr double kPlanDelaySeconds = 0.2;
    static constexpr double kGuidanceDelaySeconds = 0.1;
    static constexpr const char* kNotReadyMessage = "引擎尚未初始化完成，请稍后再试";

    // The settings as the kit takes them.
    struct KitValues
    {
        int routeMode = 0;
        int speakMode = 0;
        int dayNightType = 0;

        friend bool operator==(const KitValues&, const KitValues&) = default;
    };

    explicit TRQCarNavViewController(QObject* parent = nullptr);

    // In the map kit's datum.
    platform::LocationCoordinate2D startCoor() const { return m_startCoor; }
    void setStartCoor(const platform::LocationCoordinate2D& coordinate) { m_startCoor = coordinate; }
    platform::LocationCoordinate2D endCoor() const { return m_endCoor; }
    void setEndCoor(const platform::LocationCoordinate2D& coordinate) { m_endCoor = coordinate; }
    int naviType() const { return m_naviType; }
    QStringList setupArray() const { return m_setupArray; }

    // The three stored texts turned into the kit's route mode, speech mode and day/night type.
    static KitValues kitValues(const QStringList& setup);

    void viewDidAppear(bool animated) override;

    void startNavi(const platform::LocationCoordinate2D& start, const platform::LocationCoordinate2D& end);
    // Shows the not-ready alert when the kit cannot plan yet.
    bool checkServicesInited();

    void routePlanDidFinished(const QVariantMap& userInfo) override;
    void routePlanDidFailedWithError(const platform::NaviError& error, const QVariantMap& userInfo) override;
    void routePlanDidUserCanceled(const QVariantMap& userInfo) override;
    void onExitNaviUI(const QVariantMap& extraInfo) override;
    void onExitDeclarationUI(const QVariantMap& extraInfo) override;

    // The words a failed plan shows before the screen goes.
    static QString failureText(const platform::NaviError& error);

private:
    void leave(bool animated);

    platform::LocationCoordinate2D m_startCoor;
    platform::LocationCoordinate2D m_endCoor;
    int m_naviType = 0;
    QStringList m_setupArray;
};
