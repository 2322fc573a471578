/*
 * Builds small lookup tables keyed by a number written as text. A text's place in its list is its
 * code, so inserting or reordering entries changes the meaning of the codes after it; new texts go
 * at the end.
 */
#include "common/MCStringDefines.h"

#include <QStringList>

namespace {

// The codes are the positions "0", "1", … of the texts.
QVariantMap numberedTexts(const QStringList& texts)
{
    QVariantMap table;
    for (qsizetype i = 0; i < texts.size(); ++i)
        table.insert(QString::number(i), texts.at(i));
    return table;
}

} // namespace

QVariantMap MCStringDefines::businessTypeDictionary()
{
    return numberedTexts({QStringLiteral("独立商家"), QStringLiteral("连锁加盟总店"), QStringLiteral("连锁加盟店分店"),
                          QStringLiteral("服务代理商"), QStringLiteral("鸣骋内部"), QStringLiteral("个人"),
                          QStringLiteral("合作机构")});
}

QVariantMap MCStringDefines::scopeOfBusinessDictionary()
{
    return numberedTexts({QStringLiteral("二手车服务"), QStringLiteral("代办过户"), QStringLiteral("代办违章"),
                          QStringLiteral("代办违章"), QStringLiteral("代办审车"), QStringLiteral("代驾审车"),
                          QStringLiteral("陪同买车"), QStringLiteral("车辆认证")});
}

QVariantMap MCStringDefines::pinCodeHaveDictionary()
{
    // Eight entries, "0" to "7", each holding the string "YES", not a bool.
    return numberedTexts(QStringList(8, QStringLiteral("YES")));
}
