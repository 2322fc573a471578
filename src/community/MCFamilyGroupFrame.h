#pragma once

#include "community/MCFamilyGroup.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>

// The layout of one topic row, computed once when the record is assigned.
class MCFamilyGroupFrame
{
public:
    const MCFamilyGroup& familyGroup() const { return m_familyGroup; }
    // Computes every frame; comment-line frames are appended to replysF (empty it first to redo).
    void setFamilyGroup(const MCFamilyGroup& familyGroup);

    static QSizeF sizeWithString(const QString& text, const QFont& font, const QSizeF& maxSize);
    // The side of a picture square in the row height (S) and in the cell (P).
    static int layoutPictureSide(qreal width);
    static int cellPictureSide(qreal width);
    // The comment line: the decoded "user: comment", or only the decoded comment without a writer.
    static QString commentLine(const QVariantMap& comment);
    // The writer's part of a comment line ("name:"); empty without one.
    static QString commentWriter(const QVariantMap& comment);

    QRectF iconF;
    QRectF nameF;
    QRectF timeF;
    QRectF shuoshuotextF;
    QRectF fengeF;
    QRectF replyF;
    QRectF praiseF;
    QRectF numNum;
    QList<QRectF> replysF;
    QRectF replyBackgroundF;
    QList<QRectF> picturesF;
    qreal textBottom = 0; // Y: where the pictures start
    double cellHeigh = 0;

private:
    MCFamilyGroup m_familyGroup;
};
