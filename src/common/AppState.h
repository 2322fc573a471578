#pragma once

#include <QObject>
#include <QString>

#include <memory>

class MCLoginModel;

// The state the screens share (login, city, position, market presets, login routing), kept below
// the features so that none of them needs the application delegate. Window roots and tabs belong
// to the app: a feature asks for a change here and the delegate, which listens, carries it out.
class AppState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loginState READ loginState WRITE setLoginState NOTIFY loginStateChanged)
    Q_PROPERTY(QString cityStr READ cityStr WRITE setCityStr NOTIFY cityStrChanged)
    Q_PROPERTY(float longitude READ longitude WRITE setLongitude NOTIFY longitudeChanged)
    Q_PROPERTY(float latitude READ latitude WRITE setLatitude NOTIFY latitudeChanged)
    Q_PROPERTY(QString carType READ carType WRITE setCarType NOTIFY carTypeChanged)
    Q_PROPERTY(QString priceType READ priceType WRITE setPriceType NOTIFY priceTypeChanged)
    Q_PROPERTY(QString bussinessGuid READ bussinessGuid WRITE setBussinessGuid NOTIFY bussinessGuidChanged)
    Q_PROPERTY(QString Back READ Back WRITE setBack NOTIFY BackChanged)
    Q_PROPERTY(QString BackState READ BackState WRITE setBackState NOTIFY BackStateChanged)
    Q_PROPERTY(bool isRegister READ isRegister WRITE setIsRegister NOTIFY isRegisterChanged)

public:
    explicit AppState(QObject* parent = nullptr);
    ~AppState() override;

    // The state alive now (the latest made), or null before the app has started.
    static AppState* shared();

    // Requests to the app; nothing happens while no app listens.
    // 0 a new tab bar, 1 the kept login navigation, 2 a new login navigation, 4 the kept tab bar.
    void changeRootView(int code);
    // 0 to 3 select a tab, 4 opens the centre button's picture sheet.
    void changeTabbar(int index);
    void hideTabbar(bool hide, bool animation);
    // Selects again the tab that was selected before the latest change.
    void backVC();

    // The logged-in user; set by the login, null before it.
    std::shared_ptr<MCLoginModel> loginModel() const { return m_loginModel; }
    void setLoginModel(std::shared_ptr<MCLoginModel> loginModel);

    // Setters notify on every set, also when the value does not change.
    bool loginState() const { return m_loginState; }
    void setLoginState(bool loginState);
    QString cityStr() const { return m_cityStr; }
    void setCityStr(const QString& cityStr);
    // Written by the home tab's location lookup; 0 before the first fix.
    float longitude() const { return m_longitude; }
    void setLongitude(float longitude);
    float latitude() const { return m_latitude; }
    void setLatitude(float latitude);
    // Market presets: carType "0" none or "1" to "12"; priceType "9" none or "0" to "7".
    QString carType() const { return m_carType; }
    void setCarType(const QString& carType);
    QString priceType() const { return m_priceType; }
    void setPriceType(const QString& priceType);
    QString bussinessGuid() const { return m_bussinessGuid; }
    void setBussinessGuid(const QString& bussinessGuid);
    // "1" keeps the window's root after a login.
    QString Back() const { return m_back; }
    void setBack(const QString& back);
    // "1" once a logout has put a login screen in the window.
    QString BackState() const { return m_backState; }
    void setBackState(const QString& backState);
    // The forum account is registered.
    bool isRegister() const { return m_isRegister; }
    void setIsRegister(bool isRegister);

signals:
    void rootViewChangeRequested(int code);
    void tabbarChangeRequested(int index);
    void tabbarHideRequested(bool hide, bool animation);
    void backVCRequested();

    void loginStateChanged(bool loginState);
    void cityStrChanged(const QString& cityStr);
    void longitudeChanged(float longitude);
    void latitudeChanged(float latitude);
    void carTypeChanged(const QString& carType);
    void priceTypeChanged(const QString& priceType);
    void bussinessGuidChanged(const QString& bussinessGuid);
    void BackChanged(const QString& back);
    void BackStateChanged(const QString& backState);
    void isRegisterChanged(bool isRegister);

private:
    std::shared_ptr<MCLoginModel> m_loginModel;
    bool m_loginState = false;
    QString m_cityStr;
    float m_longitude = 0;
    float m_latitude = 0;
    QString m_carType;
    QString m_priceType;
    QString m_bussinessGuid;
    QString m_back;
    QString m_backState;
    bool m_isRegister = false;
};
