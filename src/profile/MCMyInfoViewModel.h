#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// The request layer of the user's profile (30720 and its neighbours). Each operation calls its
// completion once: "YES", or readable words for what went wrong.
class MCMyInfoViewModel : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const QString& result)>;

    explicit MCMyInfoViewModel(QObject* parent = nullptr);

    // The session keys every profile service carries, with the service code.
    static QVariantMap requestParams(const QString& service);

    // 30720: the profile; on success the reply is kept in myInfoReply.
    void getMyInfoRequest(Completion completion);
    QVariantMap myInfoReply() const { return m_myInfoReply; }

private:
    void post(const QVariantMap& params, std::function<void(const QVariantMap&)> stored, Completion completion);

    QVariantMap m_myInfoReply;
};
