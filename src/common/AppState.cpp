/*
 * Keeps the values the screens share and passes their requests on as signals. The constructor
 * registers the object as the one shared() returns, so it has to exist before a screen asks for
 * it. Requests store nothing, while the setters store a value and name the signal that announces
 * it.
 */
#include "common/AppState.h"

#include "common/SetAndNotify.h"

namespace {

// Does not own the object; whoever creates it decides how long it lives.
AppState* g_shared = nullptr;

} // namespace

AppState::AppState(QObject* parent)
    : QObject(parent)
{
    g_shared = this;
}

AppState::~AppState()
{
    // With A made before B, destroying A leaves B shared; destroying B leaves null, even while A
    // is alive.
    if (g_shared == this)
        g_shared = nullptr;
}

AppState* AppState::shared()
{
    return g_shared;
}

void AppState::changeRootView(int code)
{
    emit rootViewChangeRequested(code);
}

void AppState::changeTabbar(int index)
{
    emit tabbarChangeRequested(index);
}

void AppState::hideTabbar(bool hide, bool animation)
{
    emit tabbarHideRequested(hide, animation);
}

void AppState::backVC()
{
    emit backVCRequested();
}

void AppState::setLoginModel(std::shared_ptr<MCLoginModel> loginModel)
{
    // No signal tells of a new model. Setting it before the login state lets a listener of
    // loginStateChanged find it in place.
    m_loginModel = std::move(loginModel);
}

void AppState::setLoginState(bool loginState)
{
    setAndNotify(this, m_loginState, loginState, &AppState::loginStateChanged);
}

void AppState::setCityStr(const QString& cityStr)
{
    setAndNotify(this, m_cityStr, cityStr, &AppState::cityStrChanged);
}

// Between 64 and 128 degrees neighbouring float values are about 0.0000076 degrees apart, less
// than a metre on the ground.
void AppState::setLongitude(float longitude)
{
    setAndNotify(this, m_longitude, longitude, &AppState::longitudeChanged);
}

void AppState::setLatitude(float latitude)
{
    setAndNotify(this, m_latitude, latitude, &AppState::latitudeChanged);
}

void AppState::setCarType(const QString& carType)
{
    setAndNotify(this, m_carType, carType, &AppState::carTypeChanged);
}

void AppState::setPriceType(const QString& priceType)
{
    setAndNotify(this, m_priceType, priceType, &AppState::priceTypeChanged);
}

void AppState::setBussinessGuid(const QString& bussinessGuid)
{
    setAndNotify(this, m_bussinessGuid, bussinessGuid, &AppState::bussinessGuidChanged);
}

void AppState::setBack(const QString& back)
{
    setAndNotify(this, m_back, back, &AppState::BackChanged);
}

void AppState::setBackState(const QString& backState)
{
    setAndNotify(this, m_backState, backState, &AppState::BackStateChanged);
}

void AppState::setIsRegister(bool isRegister)
{
    setAndNotify(this, m_isRegister, isRegister, &AppState::isRegisterChanged);
}
