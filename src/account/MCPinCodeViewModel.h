#pragma once

#include <QObject>
#include <QString>

class MMPinCodeModel;

// Asks the server to send a verification code by SMS and reports through pinCodeState: "YES"
// when the code went out, else the message to show. Observers set it back to "Default".
class MCPinCodeViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString pinCodeState READ pinCodeState WRITE setPinCodeState NOTIFY pinCodeStateChanged)

public:
    explicit MCPinCodeViewModel(QObject* parent = nullptr);

    // A code for registration or password reset (90002), by the model's telephone and type.
    void pinCodeRequest(const MMPinCodeModel& model);
    // A code for the signed-in user (30717), with the stored check code and the model's GUID.
    void pinCodeRequest1(const MMPinCodeModel& model);

    QString pinCodeState() const { return m_pinCodeState; }
    void setPinCodeState(const QString& pinCodeState);

signals:
    void pinCodeStateChanged(const QString& pinCodeState);

private:
    void send(const QVariantMap& params);

    QString m_pinCodeState;
};
