#include "common/AppState.h"

namespace {

AppState* g_shared = nullptr;

} // namespace

AppState::AppState(QObject* parent)
    : QObject(parent)
{
    g_shared = this;
}

AppState::~AppState()
{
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
    m_loginModel = std::move(loginModel);
}

void AppState::setLoginState(bool loginState)
{
    m_loginState = loginState;
    emit loginStateChanged(loginState);
}

void AppState::setCityStr(const QString& cityStr)
{
    m_cityStr = cityStr;
    emit cityStrChanged(cityStr);
}

void AppState::setLongitude(float longitude)
{
    m_longitude = longitude;
    emit longitudeChanged(longitude);
}

void AppState::setLatitude(float latitude)
{
    m_latitude = latitude;
    emit latitudeChanged(latitude);
}

void AppState::setCarType(const QString& carType)
{
    m_carType = carType;
    emit carTypeChanged(carType);
}

void AppState::setPriceType(const QString& priceType)
{
    m_priceType = priceType;
    emit priceTypeChanged(priceType);
}

void AppState::setBussinessGuid(const QString& bussinessGuid)
{
    m_bussinessGuid = bussinessGuid;
    emit bussinessGuidChanged(bussinessGuid);
}

void AppState::setBack(const QString& back)
{
    m_back = back;
    emit BackChanged(back);
}

void AppState::setBackState(const QString& backState)
{
    m_backState = backState;
    emit BackStateChanged(backState);
}

void AppState::setIsRegister(bool isRegister)
{
    m_isRegister = isRegister;
    emit isRegisterChanged(isRegister);
}
