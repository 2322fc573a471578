#pragma once

#include "appraisal/MMEstimateReportModel.h"
#include "appraisal/MMPriceLineModel.h"
#include "appraisal/MMStoreCarNumberModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class MMEstimateSubmitModel;

// The appraisal requests (30001 to 30006) and what their replies brought. Each operation completes
// once with "YES" after storing its reply, else with the text to show (the reply code's message,
// "联接被取消" or the network text) and stores nothing. Completions stop once the view model is gone.
class MCEstimateViewModel : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const QString& result)>;

    static const QString kCancelledText;

    explicit MCEstimateViewModel(QObject* parent = nullptr);

    // 30001: a new appraisal; its report's GUID lands in reportGUID().
    void submitEstimateRequest(const MMEstimateSubmitModel& request, Completion complete);
    // 30002: the report.
    void getReportByGUID(const QString& reportGUID, Completion complete);
    // 30003: the model's five-year price trend; sends no session keys.
    void getPriceLine(const QString& carID, Completion complete);
    // 30004: the model's stock; sends no session keys.
    void getStoreCarNumber(const QString& carID, Completion complete);
    // 30005: a page of the user's appraisals; increment appends it to dataArray, else replaces.
    void listEstimateCarCount(const QString& count, const QString& id, bool increment, Completion complete);
    // 30006: type "1" deletes the reports listed in delArray (see reportGUIDArray), "0" all of them
    // with the empty text.
    void deleteListWithType(const QString& type, const QString& delArray, Completion complete);

    // The reply's "datas" replace the rows, or follow them with increment.
    void saveToArray(const QVariantMap& reply, bool increment);

    // The wire form of a list of report GUIDs: a JSON array of texts, ["g1","g2"].
    static QString reportGUIDArray(const QStringList& guids);

    QString reportGUID() const { return m_reportGUID; }
    std::optional<MMEstimateReportModel> reportModel() const { return m_reportModel; }
    std::optional<MMPriceLineModel> priceLineModel() const { return m_priceLineModel; }
    std::optional<MMStoreCarNumberModel> storeNumberModel() const { return m_storeNumberModel; }
    QVariantList dataArray() const { return m_dataArray; }

private:
    QString m_reportGUID;
    std::optional<MMEstimateReportModel> m_reportModel;
    std::optional<MMPriceLineModel> m_priceLineModel;
    std::optional<MMStoreCarNumberModel> m_storeNumberModel;
    QVariantList m_dataArray;
};
