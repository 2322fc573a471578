/*
 * Fills the texts from two nested dictionaries of a reply, putting a default where a value is
 * null.
 */
#include "home/MMIndexMessage.h"

namespace {

const QString kDefaultMessage = QStringLiteral("看见的实惠，这里选踏实");

QString valueOr(const QVariantMap& block, const QString& key, const QString& fallback)
{
    // A missing key gives an invalid QVariant, which is null too, so it takes the fallback just as
    // an explicit null does.
    const QVariant value = block.value(key);
    return value.isNull() ? fallback : value.toString();
}

QVariantMap block(const QVariantMap& dic, const QString& key)
{
    const QVariant value = dic.value(key);
    // For anything but a dictionary the empty map makes the later lookups miss, so the caller's
    // defaults apply without a special case.
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

} // namespace

// The banner names are fixed here; dic has no part in them.
MMIndexMessage::MMIndexMessage(const QVariantMap& dic)
    : m_imageArray{QStringLiteral("轮播图-1"), QStringLiteral("轮播图-2"), QStringLiteral("轮播图-3"),
                   QStringLiteral("轮播图-4")}
{
    const QVariantMap newCar = block(dic, QStringLiteral("newCar"));
    m_nCImagePath = valueOr(newCar, QStringLiteral("imagePath"), QString());
    m_nCTitle = valueOr(newCar, QStringLiteral("title"), QStringLiteral("准新车"));
    m_nCMessage = valueOr(newCar, QStringLiteral("message"), kDefaultMessage);

    const QVariantMap trainCar = block(dic, QStringLiteral("trainCar"));
    m_tCImagePath = valueOr(trainCar, QStringLiteral("imagePath"), QString());
    m_tCTitle = valueOr(trainCar, QStringLiteral("title"), QStringLiteral("练手车"));
    m_tCMessage = valueOr(trainCar, QStringLiteral("message"), kDefaultMessage);
}

std::shared_ptr<MMIndexMessage> MMIndexMessage::initModelWithDic(const QVariantMap& dic)
{
    return std::make_shared<MMIndexMessage>(dic);
}
