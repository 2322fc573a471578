/*
 * Turns the rows of a topic answer into layout frames for a list, dropping repeated topics, and
 * works out the id text for the next request.
 */
#include "community/TopicPage.h"

#include "common/ProgressToast.h"

#include <QSet>

void TopicPage::take(const QVariantList& rows, const QString& idText, bool withoutButtons,
                     QList<MCFamilyGroupFrame>& frames, QString& moreID)
{
    if (rows.isEmpty()) {
        if (idText == QLatin1String("0")) {
            ProgressToast::showError(QStringLiteral("暂无任何数据"));
            moreID = QStringLiteral("0");
        } else {
            // Here moreID keeps its value, as do the frames, so the same request can be made
            // again.
            ProgressToast::showError(QStringLiteral("暂无更多历史数据"));
        }
        return;
    }
    frames.clear();
    QSet<QString> seen;
    for (const QVariant& row : rows) {
        MCFamilyGroup group = MCFamilyGroup::familyGroupWithDict(row.toMap());
        if (withoutButtons)
            group.charF = QStringLiteral("1");
        // The first row with a given id wins; later ones are dropped.
        if (seen.contains(group.idf))
            continue;
        seen.insert(group.idf);
        MCFamilyGroupFrame frame;
        frame.setFamilyGroup(group);
        frames.append(frame);
    }
    // Counts the frames and not the rows: 20 rows with one repeat give "19".
    moreID = QString::number(frames.size());
}
