/*
 * Computes the rectangles of a topic row from its record and the main screen's width.
 * setFamilyGroup works from top to bottom: header, text, pictures, separator, buttons, comments,
 * each part starting from where the one above ended. The last running position becomes the row
 * height. The static helpers for picture sides and comment text are shared with the cell, so that
 * what is measured is also what is shown.
 */
#include "community/MCFamilyGroupFrame.h"

#include "common/StringAdditions.h"
#include "common/StringEncode.h"
#include "platform/Font.h"
#include "platform/Screen.h"

QSizeF MCFamilyGroupFrame::sizeWithString(const QString& text, const QFont& font, const QSizeF& maxSize)
{
    const QSizeF size = StringAdditions::measureTextSize(text, font, maxSize.width());
    return {size.width(), qMin(size.height(), maxSize.height())};
}

// Gives the side used for the row height: 68 at a width of 375, against the 72 that
// cellPictureSide gives for drawing. One line of pictures reserves 68 + 30 = 98 points below the
// text and occupies 10 + 72 = 82.
int MCFamilyGroupFrame::layoutPictureSide(qreal width)
{
    return int((width - 100) / 4);
}

int MCFamilyGroupFrame::cellPictureSide(qreal width)
{
    return int((width - 85) / 4);
}

QString MCFamilyGroupFrame::commentWriter(const QVariantMap& comment)
{
    // Cut from the decoded line instead of the raw name, because decoding can change the length
    // and the result is used as a range in the displayed text.
    const QString line = commentLine(comment);
    const QString user = comment.value(QStringLiteral("user")).toString();
    // Needed before the search: a comment without a writer, such as "at 10:30", may contain a
    // colon of its own.
    if (user.isEmpty())
        return {};
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : line.left(colon + 1);
}

QString MCFamilyGroupFrame::commentLine(const QVariantMap& comment)
{
    const QString user = comment.value(QStringLiteral("user")).toString();
    const QString text = comment.value(QStringLiteral("comment")).toString();
    if (user.isEmpty())
        return StringEncode::decodedOrEmpty(text);
    return StringEncode::decodedOrEmpty(user + QStringLiteral(": ") + text);
}

void MCFamilyGroupFrame::setFamilyGroup(const MCFamilyGroup& familyGroup)
{
    m_familyGroup = familyGroup;
    const qreal W = platform::Screen::main().width();
    constexpr qreal unlimited = 3.4e38;

    iconF = QRectF(10, 10, 40, 40);

    const QString date = familyGroup.createDate.value_or(QString()).left(10);
    const QSizeF dateSize = sizeWithString(date, platform::Font::system(18), QSizeF(200, unlimited));
    // Right-aligned 7 points from the screen's edge, with its bottom at 50, level with the icon's.
    timeF = QRectF(W - 7 - dateSize.width(), 50 - dateSize.height(), dateSize.width(), dateSize.height());

    // On a narrow screen a long name ends before the date instead of running under it.
    const QString name = familyGroup.user.value_or(QString());
    const QSizeF nameSize = sizeWithString(name, platform::Font::system(18), QSizeF(200, unlimited));
    // Centred on y = 30, the icon's middle. With the date starting at x = 223, the name gets at
    // most 223 - 5 - 60 = 158 points.
    nameF = QRectF(60, 30 - nameSize.height() / 2, qMin(nameSize.width(), timeF.left() - 5 - 60), nameSize.height());

    const QString content = StringEncode::decodedOrEmpty(familyGroup.content.value_or(QString()));
    const QSizeF textSize = sizeWithString(content, platform::Font::system(16), QSizeF(W - 20, unlimited));
    shuoshuotextF = QRectF(10, 55, textSize.width(), textSize.height());
    textBottom = 55 + textSize.height();

    qreal bottom = textBottom + 20;
    const QStringList pictures = familyGroup.pictures();
    if (!pictures.isEmpty()) {
        const int n = int(pictures.size());
        const int side = layoutPictureSide(W);
        // Rounds up, so 5 pictures take 2 rows. With a side of 68 the separator then lies 136 + 10
        // + 30 = 176 points below the text.
        const int rows = (n + 3) / 4;
        bottom = textBottom + side * rows + 10 * (n / 4) + 30;
    }

    fengeF = QRectF(0, bottom, W, 1);
    const qreal H = bottom + 11;
    qreal C = 0;
    if (familyGroup.charF == QLatin1String("1")) {
        replyF = QRectF(0, H + 2, 0, 0);
        praiseF = QRectF(0, H, 0, 0);
        numNum = QRectF();
        // With the buttons hidden, comments start one point below the separator's top, in the
        // space the buttons would have taken.
        C = H - 10;
    } else {
        replyF = QRectF(W - 32, H + 2, 15, 15);
        praiseF = QRectF(W - 72, H, 15, 17);
        numNum = QRectF(W - 52, H, 30, 20);
        C = H + 27;
    }

    for (const QVariant& element : familyGroup.comments) {
        const QSizeF size = sizeWithString(commentLine(element.toMap()), platform::Font::system(13),
                                           QSizeF(W - 20, unlimited));
        replysF.append(QRectF(10, C, size.width(), size.height()));
        C += size.height() + 10;
    }
    if (!familyGroup.comments.isEmpty()) {
        // With the buttons shown, M is H + 17, so the box starts at H + 23, 4 points above the
        // first line, and ends at C - 4, 6 points below the last one.
        const qreal M = replyF.bottom();
        replyBackgroundF = QRectF(10, M + 6, W - 20, C - M - 10);
    } else {
        replyBackgroundF = QRectF();
    }
    // C already includes the 10-point gap after the last comment.
    cellHeigh = C;
}
