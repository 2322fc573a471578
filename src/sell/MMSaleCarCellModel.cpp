#include "sell/MMSaleCarCellModel.h"

namespace {

// A missing key reads as the empty text, never as a null one.
QString text(const QVariantMap& dic, const char* key)
{
    const QString value = dic.value(QString::fromLatin1(key)).toString();
    return value.isNull() ? QString(QLatin1String("")) : value;
}

} // namespace

MMSaleCarCellModel::MMSaleCarCellModel(const QVariantMap& dic)
    : m_saleGUID(text(dic, "saleGUID"))
    , m_imagePath(text(dic, "imagePath"))
    , m_vehicleString(text(dic, "vehicle"))
    , m_licenseTime(text(dic, "licenseTime"))
    , m_city(text(dic, "city"))
    , m_kilometer(text(dic, "kilometer"))
    , m_time(text(dic, "addTime"))
    , m_period(text(dic, "period"))
    , m_acceptPeriod(text(dic, "acceptPeriod"))
    , m_acceptTime(text(dic, "acceptTime"))
    , m_aPriceTime(text(dic, "aPriceTime"))
    , m_type(text(dic, "type"))
    , m_state(text(dic, "state"))
    , m_price(text(dic, "price"))
    , m_guid(text(dic, "saleGUID"))
    , m_orderNumber(text(dic, "orderNumber"))
    , m_validateCode(text(dic, "validateCode"))
    , m_completeCode(text(dic, "completeCode"))
    , m_quoteState(text(dic, "quoteState"))
    , m_bargainingPeriod(text(dic, "bargainingPeriod"))
    , m_pricePeriod(text(dic, "pricePeriod"))
{
}

std::shared_ptr<MMSaleCarCellModel> MMSaleCarCellModel::initModelWithDic(const QVariantMap& dic)
{
    return std::make_shared<MMSaleCarCellModel>(dic);
}
