#pragma once

#include "devserver/Reply.h"
#include "devserver/UserServices.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace devserver {

class DevServer;

// The main server's appraisals, computed from the vehicle catalogue and the sample market: a new
// appraisal (30001) prices the chosen model from its factory price, its model year's age and the
// mileage, in three conditions, and is kept in the user's list; the report (30002), the model's
// five-year price trend from that same age on (30003), its stock now and at the six latest
// half-month dates (30004), the user's appraisals newest first (30005) and their delete (30006).
// 30001, 30002, 30005 and 30006 need a signed-in user (100004 otherwise); an unknown model answers
// 100601, an unknown report 100600, a registration date that is no day or after the user's today
// 100005 ("数据异常"), and an impossible mileage or list 100001.
class AppraisalServices : public UserServices
{
    Q_OBJECT

public:
    // What one user keeps; an appraisal beyond it pushes out the oldest.
    static constexpr int kMaxReports = 100;
    static constexpr int kMaxPageSize = 100;
    static constexpr int kMaxTextLength = 200;

    // Made by registerAppraisalServices as a child of the server.
    explicit AppraisalServices(DevServer& server);

    // The appraisal services of that server; null when its catalog registered none.
    static AppraisalServices* of(const DevServer& server);

    // The user's reports as 30005 rows, newest first.
    QVariantList reports(const QString& phone) const;
    // A report of the user made directly from the given 30001 fields (no checks but the model's); its
    // GUID, empty for an unknown model.
    QString addReport(const QString& phone, const QVariantMap& request);

private:
    Reply submit(const QVariantMap& form);
    Reply report(const QVariantMap& form);
    Reply priceLine(const QVariantMap& form);
    Reply stock(const QVariantMap& form);
    Reply list(const QVariantMap& form);
    Reply remove(const QVariantMap& form);

    QVariantMap makeReport(const QVariantMap& request) const;

    QHash<QString, QVariantMap> m_reports; // by GUID, with their owner under "owner"
    QHash<QString, QList<QString>> m_lists; // by phone, newest first
};

// Registers the appraisal services with the server (one call from the service catalog).
void registerAppraisalServices(DevServer& server);

} // namespace devserver
