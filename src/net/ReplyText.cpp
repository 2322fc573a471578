/*
 * Picks the displayable fields of a reply by their type and leaves their wording to
 * ReplyJudgement::textOf.
 */
#include "net/ReplyText.h"

#include "net/ReplyJudgement.h"

QString ReplyText::of(const QVariantMap& dic, const QString& key)
{
    return optionalOf(dic, key).value_or(QString(QLatin1String("")));
}

std::optional<QString> ReplyText::optionalOf(const QVariantMap& dic, const QString& key)
{
    const auto found = dic.constFind(key);
    if (found == dic.constEnd())
        return std::nullopt;
    // Nulls and containers are sorted out first because textOf would turn them into "<null>" or
    // JSON text.
    switch (found->typeId()) {
    case QMetaType::Nullptr:
    case QMetaType::UnknownType:
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QStringList:
        return std::nullopt;
    default:
        return ReplyJudgement::textOf(dic, key);
    }
}
