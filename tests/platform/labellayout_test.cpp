/*
 * Checks which lines of a text a label shows in its frame, when the text counts as cut, and that a
 * frame of the measured size cuts nothing. Each test builds a label in one fixed font, with a
 * frame often given as a number of line heights, then asks LabelLayout for the shown lines and for
 * truncation. The last tests cover how word wrap and the line limit replace each other, and rich
 * text.
 */
#include "common/StringAdditions.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/LabelLayout.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const QChar kEllipsis(0x2026);

// The label has no parent, so the caller owns it; the tests put it in a unique_ptr at once.
platform::Label* label(const QString& text, QSize size, int lines)
{
    auto* made = new platform::Label(text);
    made->setFont(platform::Font::system(16));
    made->setNumberOfLines(lines);
    made->resize(size);
    return made;
}

// Must use the same font as label() above, or frames given in lines would no longer hold that
// many.
qreal lineHeight()
{
    return QFontMetricsF(platform::Font::system(16)).lineSpacing();
}

struct Case
{
    const char* name;
    QString text;
    int width;
    int heightInLines;
    // 0 means no limit, which leaves the frame's height to decide how many lines show.
    int numberOfLines;
    // -1 stands for more than one line, where the exact count depends on the font's widths.
    int shownLines;
    bool cut;
};

// What a frame shows of a text: lines within the width, as many as the frame and the line limit
// hold, the last ending in "…" when text is left over.
TEST(LabelLayoutTest, TheFrameShowsWhatFitsAndEndsWhatIsCutInAnEllipsis)
{
    const QString sentence = QStringLiteral("发起议价需要支付9元议价服务费。支付后商家会在24小时内重新报价。");
    const Case cases[] = {
        {"short one line", QStringLiteral("西安"), 200, 1, 1, 1, false},
        {"long one line", sentence, 120, 1, 1, 1, true},
        {"one line in a tall frame stays one line", sentence, 120, 4, 1, 1, true},
        {"wrapping, all lines fit", sentence, 120, 8, 0, -1, false},
        {"wrapping, frame holds two lines", sentence, 120, 2, 0, 2, true},
        {"wrapping, limited to three lines", sentence, 120, 8, 3, 3, true},
        {"an unbroken word wraps inside the width", QStringLiteral("2027.01.03-2027.01.10-2027.02.28-2027.03.31"), 90,
         8, 0, -1, false},
        {"paragraphs keep their breaks", QStringLiteral("第一行\n第二行"), 200, 2, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The height is rounded up so that the last line still fits. Two lines of 18.4 need 36.8,
        // so the frame gets 37; cutting it to 36 would lose the second line.
        std::unique_ptr<platform::Label> shown(
            label(c.text, QSize(c.width, int(std::ceil(c.heightInLines * lineHeight()))), c.numberOfLines));
        const QStringList lines = platform::LabelLayout::shownLines(*shown);
        if (c.shownLines > 0) {
            EXPECT_EQ(lines.size(), c.shownLines) << lines.join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_GT(lines.size(), 1);
        }
        EXPECT_EQ(platform::LabelLayout::isTruncated(*shown), c.cut);
        // The ellipsis must be there exactly when text is left over, so a whole text may not end
        // in one either.
        EXPECT_EQ(lines.last().endsWith(kEllipsis), c.cut);
        const QFontMetricsF metrics(shown->font());
        // One pixel of slack allows for fractional character widths.
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), c.width + 1) << line.toStdString();
        if (!c.cut) {
            // Put together again, the lines of an uncut text must give the text back. Line feeds
            // are dropped from the text because the breaks become separate lines. Spaces are
            // dropped from the lines only, so the texts of uncut cases must contain none.
            EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')), QString(c.text).remove(QLatin1Char('\n')));
        }
    }
}

// A frame sized by the shared measurement shows its whole text, however the text breaks, and is never
// wider than the width it was measured in.
TEST(LabelLayoutTest, AFrameOfTheMeasuredSizeShowsTheWholeText)
{
    // The same font as in label(), since a size measured in another font would say nothing about
    // the label.
    const QFont font = platform::Font::system(16);
    for (const QString& text :
         {QStringLiteral("上牌时间：2016-05"),
          QStringLiteral("发起议价需要支付9元议价服务费。支付后商家会在24小时内重新报价。"),
          QStringLiteral("https://example.com/a/very/long/address/without/any/break/at/all"),
          QStringLiteral("Long words mixed with 中文 and numbers 1234567890123456789"), QStringLiteral("一\n二\n三")}) {
        SCOPED_TRACE(text.toStdString());
        // The fractional width checks that rounding to whole pixels loses no text.
        for (const qreal width : {80.0, 151.5, 300.0}) {
            const QSizeF size = StringAdditions::measureTextSize(text, font, width);
            EXPECT_LE(size.width(), width);
            // toRect() rounds to the nearest pixel, possibly downwards, and the text must still
            // fit. With no line limit, only the frame could cut it.
            std::unique_ptr<platform::Label> shown(label(text, QRectF(QPointF(), size).toRect().size(), 0));
            EXPECT_FALSE(platform::LabelLayout::isTruncated(*shown))
                << width << ": " << platform::LabelLayout::shownLines(*shown).join(QLatin1Char('|')).toStdString();
        }
    }
}

// However a label was asked to wrap, it has no line limit of its own: QLabel's word wrap is as
// many lines as the text needs, and one line again when it is switched off.
TEST(LabelLayoutTest, ALabelAskedToWrapShowsEveryLineItsFrameHolds)
{
    const QString sentence = QStringLiteral(
        "一、优惠码是什么 优惠码是鸣骋发给用户的一串字母和数字，兑换后可得到优惠券或积分。");
    // Starts with a limit of one line, so the 0 read below can only come from setWordWrap(). The
    // frame is twelve lines high, enough for the whole sentence.
    std::unique_ptr<platform::Label> shown(label(sentence, QSize(120, int(std::ceil(12 * lineHeight()))), 1));
    shown->setWordWrap(true);
    EXPECT_EQ(shown->numberOfLines(), 0);
    EXPECT_FALSE(platform::LabelLayout::isTruncated(*shown))
        << platform::LabelLayout::shownLines(*shown).join(QLatin1Char('|')).toStdString();
    EXPECT_GT(platform::LabelLayout::shownLines(*shown).size(), 3);

    // A limit set after wrapping was switched on holds again, even though the frame has room for
    // more.
    shown->setNumberOfLines(2);
    EXPECT_EQ(platform::LabelLayout::shownLines(*shown).size(), 2);
    // Switching wrap off replaces the limit of 2 with 1; it does not keep the last number set.
    shown->setWordWrap(false);
    EXPECT_EQ(shown->numberOfLines(), 1);
    EXPECT_EQ(platform::LabelLayout::shownLines(*shown).size(), 1);
    EXPECT_TRUE(platform::LabelLayout::isTruncated(*shown));
}

// The 10 × 10 frame is far too small for this text, so plain text would be cut. Rich text is
// reported whole instead, as a single line with its tags removed.
TEST(LabelLayoutTest, RichTextIsShownUncut)
{
    std::unique_ptr<platform::Label> rich(label(QStringLiteral("<b>12.5</b> 万元"), QSize(10, 10), 1));
    rich->setTextFormat(Qt::RichText);
    EXPECT_FALSE(platform::LabelLayout::isTruncated(*rich));
    EXPECT_EQ(platform::LabelLayout::shownLines(*rich), QStringList{QStringLiteral("12.5 万元")});
}

} // namespace
