#pragma once

#include "sell/DealerOfferRecord.h"

#include <QString>
#include <QVariantMap>

// One dealer offer on a sale order, as a row of the offer list gives it. readState "1" marks an offer
// the seller has not read yet.
class MMBusinessPriceModel : public DealerOfferRecord
{
public:
    MMBusinessPriceModel() = default;
    explicit MMBusinessPriceModel(const QVariantMap& dic);

    static MMBusinessPriceModel initModelWithDic(const QVariantMap& dic);

    QString readState() const { return m_readState; }
    void setReadState(const QString& value) { m_readState = value; }
    QString totalCount() const { return m_totalCount; }
    void setTotalCount(const QString& value) { m_totalCount = value; }
    QString readCount() const { return m_readCount; }
    void setReadCount(const QString& value) { m_readCount = value; }

private:
    QString m_readState;
    QString m_totalCount;
    QString m_readCount;
};
