#pragma once

#include "community/MCFamilyGroupFrame.h"

#include <QList>
#include <QString>
#include <QVariantList>

// A page of topics the forum answered for a topic list asked from idText ("0" for the newest).
class TopicPage
{
public:
    // Rows replace the list's frames, each topic once, with their buttons hidden when withoutButtons,
    // and moreID moves to the end of them. No rows keep the list and say so; on the first page moreID
    // goes back to "0".
    static void take(const QVariantList& rows, const QString& idText, bool withoutButtons,
                     QList<MCFamilyGroupFrame>& frames, QString& moreID);
};
