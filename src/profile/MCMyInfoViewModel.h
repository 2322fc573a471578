#pragma once

#include "profile/MMMyCarModel.h"
#include "profile/MMMyInfoModel.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

// The request layer of the user's profile and car. Each operation calls its completion once:
// "YES", or readable words for what went wrong; a failure touches no record. After a read it
// keeps two separate records of the reply: one the screen edits and one as loaded.
class MCMyInfoViewModel : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const QString& result)>;

    explicit MCMyInfoViewModel(QObject* parent = nullptr);

    // The session keys every profile service carries, with the service code.
    static QVariantMap requestParams(const QString& service);

    // 30720: the profile; on success myInfoModel and oldInfoModel hold it, and the reply is kept.
    void getMyInfoRequest(Completion completion);
    // 30721: saves the profile; on success myInfoModel is the saved one, oldInfoModel stays.
    void uploadMyInfoRequest(const MMMyInfoModel& model, Completion completion);
    // 30722: the car; on success myCarModel and oldMyCarModel hold it.
    void getMyCarInfoRequest(Completion completion);
    // 30725: saves the car; on success both records are the saved one.
    void uploadMyCarInfoRequest(const MMMyCarModel& model, Completion completion);

    QVariantMap myInfoReply() const { return m_myInfoReply; }
    std::shared_ptr<MMMyInfoModel> myInfoModel() const { return m_myInfoModel; }
    std::shared_ptr<MMMyInfoModel> oldInfoModel() const { return m_oldInfoModel; }
    std::shared_ptr<MMMyCarModel> myCarModel() const { return m_myCarModel; }
    std::shared_ptr<MMMyCarModel> oldMyCarModel() const { return m_oldMyCarModel; }

private:
    QVariantMap m_myInfoReply;
    std::shared_ptr<MMMyInfoModel> m_myInfoModel;
    std::shared_ptr<MMMyInfoModel> m_oldInfoModel;
    std::shared_ptr<MMMyCarModel> m_myCarModel;
    std::shared_ptr<MMMyCarModel> m_oldMyCarModel;
};
