/*
 * Loads card-number rules from a property list, compiles their patterns once and matches numbers
 * against them in list order. The rules and the list's path are function-level statics shared by
 * all managers, so a reload through one manager changes the results of the others.
 */
#include "wallet/BankShareManager.h"

#include "platform/PropertyList.h"

#include <QList>
#include <QRegularExpression>

namespace {

struct Rule
{
    BankModel model;
    QRegularExpression pattern; // the whole number must match
};

QList<Rule>& sharedRules()
{
    static QList<Rule> rules;
    return rules;
}

QString& path()
{
    static QString resource = QStringLiteral(":/bank.plist");
    return resource;
}

} // namespace

BankShareManager::BankShareManager()
{
    realocalPlist();
}

BankShareManager& BankShareManager::shareManager()
{
    static BankShareManager manager;
    return manager;
}

// Builds the new table aside and assigns it at the end, so rules from the previous list are
// replaced, not added to.
void BankShareManager::realocalPlist()
{
    QList<Rule> rules;
    for (const QVariant& row : platform::PropertyList::arrayWithContentsOfFile(path())) {
        Rule rule{BankModel(row.toMap()), {}};
        // A rule without a pattern, or with one that does not compile, matches nothing.
        if (rule.model.regex.isEmpty())
            continue;
        // Anchoring wraps the whole pattern, alternatives included: 62|63 then matches "62" but
        // not "6225".
        rule.pattern.setPattern(QRegularExpression::anchoredPattern(rule.model.regex));
        if (!rule.pattern.isValid())
            continue;
        rules.append(rule);
    }
    sharedRules() = rules;
}

std::optional<BankModel> BankShareManager::getBankInfo(const QString& cardNumber) const
{
    // List order decides when several patterns fit, so a narrow rule must stand before a broader
    // one.
    for (const Rule& rule : std::as_const(sharedRules())) {
        if (rule.pattern.match(cardNumber).hasMatch()) {
            // The type's words go into a copy; the shared rule stays as it was loaded.
            BankModel found = rule.model;
            found.bankTypeName = getBankTypeName(found.bankType);
            return found;
        }
    }
    return std::nullopt;
}

// Codes are compared exactly, case included. An unknown code gives an empty text, and getBankInfo
// still returns the bank.
QString BankShareManager::getBankTypeName(const QString& code)
{
    if (code == QLatin1String("CC"))
        return QStringLiteral("信用卡");
    if (code == QLatin1String("PC"))
        return QStringLiteral("预付费卡");
    if (code == QLatin1String("SCC"))
        return QStringLiteral("准贷记卡");
    if (code == QLatin1String("DC"))
        return QStringLiteral("储蓄卡");
    return {};
}

QString BankShareManager::resourcePath()
{
    return path();
}

// Changes the path only: the loaded rules stay in use until realocalPlist runs or another manager
// is made.
void BankShareManager::setResourcePathForTesting(const QString& resource)
{
    path() = resource;
}
