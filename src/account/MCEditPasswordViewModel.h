#pragma once

#include <QObject>
#include <QString>

#include <functional>

class MMEditPasswordModel;

// Sets a new login password after an SMS code (service 90004).
class MCEditPasswordViewModel : public QObject
{
    Q_OBJECT

public:
    explicit MCEditPasswordViewModel(QObject* parent = nullptr);

    // Completes once: "YES", the server's message, or the network error text.
    void editPasswordRequest(const MMEditPasswordModel& model, std::function<void(const QString&)> complete);
};
