#include "community/MCMeModel.h"

MCMeModel::MCMeModel(const QVariantMap& dict)
    : id(dict.value(QStringLiteral("id")).toString())
    , title(dict.value(QStringLiteral("title")).toString())
    , message(dict.value(QStringLiteral("message")).toString())
    , image(dict.value(QStringLiteral("image")).toString())
    , createDate(dict.value(QStringLiteral("createDate")).toString())
    , user(dict.value(QStringLiteral("user")).toString())
{
}
