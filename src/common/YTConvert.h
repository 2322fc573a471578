#pragma once

#include "common/YTPinyinFlag.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

class QObject;

// Groups records by the first Latin letter of one of their texts, A to Z, for sectioned lists.
class YTConvert
{
public:
    // Each record is a QVariantMap or a QObject*; key names the text (map key or property). Groups come
    // in alphabetical order and only when not empty, texts in input order; a text whose reading starts
    // with no letter A to Z is in no group.
    static QList<YTPinyinFlag> convertToYTPinyinFlagWithArray(const QVariantList& array, const QString& key);

    // Returns at once and calls block once, later, on the main thread with the groups; nothing is
    // called when block is empty or context (the application when null) is gone by then.
    static void convertToYTPinyinFlagWithArray(const QVariantList& array, const QString& key,
                                               std::function<void(const QList<YTPinyinFlag>&)> block,
                                               QObject* context = nullptr);
};
