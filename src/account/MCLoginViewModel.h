#pragma once

#include <QObject>
#include <QString>

#include <memory>

class MCLoginModel;

// Logs in with phone and password (service 90001), keeps the session on success and reports the
// outcome through loginState: "YES", or the message to show. Observers set loginState back to
// "Default" after handling a value.
class MCLoginViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString loginState READ loginState WRITE setLoginState NOTIFY loginStateChanged)

public:
    // Shown when the server accepts the login but leaves out a session key.
    static const QString kIncompleteReplyMessage;

    explicit MCLoginViewModel(QObject* parent = nullptr);

    // The phone has 11 digits without blanks. addAccount is the screen's add-account mode; the
    // request is the same either way. After "YES" the window shows the tab bar again unless
    // AppState::Back() is "1".
    void login(const QString& phone, const QString& password, bool addAccount);

    // The record of the last successful login; null before one.
    std::shared_ptr<MCLoginModel> loginModel() const { return m_loginModel; }

    QString loginState() const { return m_loginState; }
    void setLoginState(const QString& loginState);

signals:
    void loginStateChanged(const QString& loginState);

private:
    void loggedIn(const QVariantMap& reply, const QString& phone, const QString& password);

    std::shared_ptr<MCLoginModel> m_loginModel;
    QString m_loginState;
};
