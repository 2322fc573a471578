#pragma once

#include <QObject>
#include <QString>

#include <functional>

class MMRegisterModel;

// Creates an account (service 90003). On success the phone and password are kept for the login
// form; registering does not log in.
class MCRegisterViewModel : public QObject
{
    Q_OBJECT

public:
    explicit MCRegisterViewModel(QObject* parent = nullptr);

    // Completes once: "YES", the server's message, or the network error text.
    void registerRequest(const MMRegisterModel& model, std::function<void(const QString&)> complete);
};
