/*
 * Checks the geometry that the frame classes work out from server dictionaries, and how a cell
 * uses it. A dictionary becomes a model, the model is given to a frame, and the frame's sizes are
 * compared with sums written out in the test; the topic tests then hand the frame to a cell and
 * inspect its views. Sizes depend on the global screen class, which has to be set before a frame
 * is filled.
 */
#include "community/MCFamilyGroupCell.h"
#include "community/MCFamilyGroupFrame.h"
#include "community/MCHDModelFrame.h"
#include "community/MCTCModelFrame.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

namespace {

// Builds the list as one text without quotes round the names: pictures(2) gives
// [ok:p0.png,ok:p1.png] and pictures(0) gives [].
QString pictures(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list.append(QStringLiteral("ok:p%1.png").arg(i));
    return QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']');
}

class TopicLayoutTest : public ::testing::Test
{
protected:
    // The screen class outlives a test. The complaint test expects the 68-point pictures of "4.7"
    // without choosing a screen, so it relies on this being put back.
    void TearDown() override { platform::Screen::setScreenClass(QStringLiteral("4.7")); }
};

TEST_F(TopicLayoutTest, PictureRowsFollowTheCountAndTheScreenWidth)
{
    const struct
    {
        const char* screen;
        int n;
        int side; // S of the row height
        int cellSide; // P of the cell
        // R is the number of rows of four, rounded up, while the gaps follow n div 4. Four
        // pictures on "4" thus fill one row yet already add a gap, 55 + 10 + 30 = 95; five fill
        // two rows, 110 + 10 + 30 = 150.
        int extra; // S·R + 10·(n div 4) + 30, or 20 without pictures
    } cases[] = {
        {"4", 0, 55, 58, 20},
        {"4", 1, 55, 58, 55 + 30},
        {"4", 4, 55, 58, 55 + 10 + 30},
        {"4", 5, 55, 58, 110 + 10 + 30},
        {"4", 9, 55, 58, 165 + 20 + 30},
        {"4.7", 0, 68, 72, 20},
        {"4.7", 1, 68, 72, 68 + 30},
        {"4.7", 4, 68, 72, 68 + 10 + 30},
        {"4.7", 5, 68, 72, 136 + 10 + 30},
        {"4.7", 9, 68, 72, 204 + 20 + 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " / " + std::to_string(c.n));
        ASSERT_TRUE(platform::Screen::setScreenClass(QString::fromLatin1(c.screen)));
        const qreal W = platform::Screen::main().width();
        // The side used for the row height and the side drawn by the cell are separate values, 55
        // and 58 on "4", so a change to one does not carry over to the other.
        EXPECT_EQ(MCFamilyGroupFrame::layoutPictureSide(W), c.side);
        EXPECT_EQ(MCFamilyGroupFrame::cellPictureSide(W), c.cellSide);
        MCFamilyGroupFrame frame;
        frame.setFamilyGroup(MCFamilyGroup::familyGroupWithDict(
            {{QStringLiteral("id"), QStringLiteral("1")},
             {QStringLiteral("content"), QStringLiteral("a")},
             {QStringLiteral("images"), pictures(c.n)},
             {QStringLiteral("createDate"), QStringLiteral("2026-01-02 10:00:00")}}));
        EXPECT_DOUBLE_EQ(frame.fengeF.top(), frame.textBottom + c.extra);
        EXPECT_DOUBLE_EQ(frame.cellHeigh, frame.fengeF.top() + 11 + 27);

        MCFamilyGroupCell cell;
        cell.setFamilyGroupFrame(frame);
        ASSERT_EQ(cell.pictureViews().size(), c.n);
        // The fifth picture is the first to wrap: it returns to the left edge at 17, one picture
        // and a gap below the first row. On "4" its top is textBottom + 10 + 58 + 10.
        if (c.n == 5) {
            EXPECT_EQ(cell.pictureViews()[4]->geometry(),
                      QRect(17, int(frame.textBottom + 10 + c.cellSide + 10), c.cellSide, c.cellSide));
        }
    }
}

TEST_F(TopicLayoutTest, ShortServerTextsShowAsTheyAre)
{
    MCFamilyGroupFrame frame;
    // The images come as a real list here and as text in the test above; the frame has to accept
    // both.
    frame.setFamilyGroup(MCFamilyGroup::familyGroupWithDict(
        {{QStringLiteral("id"), QStringLiteral("1")},
         {QStringLiteral("user"), QString()},
         {QStringLiteral("createDate"), QStringLiteral("2026-1-2")},
         {QStringLiteral("images"), QVariantList{}},
         {QStringLiteral("comments"),
          QVariantList{QVariantMap{{QStringLiteral("user"), QString()},
                                   {QStringLiteral("comment"), QStringLiteral("%E5%A5%BD")}}}}}));
    MCFamilyGroupCell cell;
    cell.setFamilyGroupFrame(frame);
    EXPECT_EQ(cell.timeLabel()->text(), QStringLiteral("2026-1-2"));
    EXPECT_EQ(cell.nameLabel()->text(), QString());
    EXPECT_TRUE(cell.pictureViews().isEmpty());
    ASSERT_EQ(cell.replysView().size(), 1);
    // With no user name the line is just the decoded comment, with nothing put in front of it.
    EXPECT_EQ(MCFamilyGroupFrame::commentLine(frame.familyGroup().comments[0].toMap()), QStringLiteral("好"));
}

TEST_F(TopicLayoutTest, ComplaintRowEndsBelowTextOrPictures)
{
    MCTCModelFrame none;
    none.setModel(MCTCModel::makeGropeWithDict(
        {{QStringLiteral("comment"), QStringLiteral("x")}, {QStringLiteral("imageArray"), QStringLiteral("[]")}}));
    EXPECT_DOUBLE_EQ(none.cellHight, none.textBottom + 10);
    MCTCModelFrame five;
    five.setModel(MCTCModel::makeGropeWithDict(
        {{QStringLiteral("comment"), QStringLiteral("x")}, {QStringLiteral("imageArray"), pictures(5)}}));
    // Five pictures make two rows of 68, then one gap of 10 and the margin of 30: 176 below the
    // text.
    EXPECT_DOUBLE_EQ(five.cellHight, five.textBottom + 2 * 68 + 10 + 30);
}

TEST_F(TopicLayoutTest, EventDealerLineIsMeasuredAsShown)
{
    ASSERT_TRUE(platform::Screen::setScreenClass(QStringLiteral("4")));
    MCHDModelFrame frame;
    // The name is seven characters but 63 in its percent-encoded form. Measured encoded, the line
    // would come out far too wide and, with its right edge at 320 - 157 = 163, would start left of
    // the row.
    frame.setModel(MCHDModel::makeGropeWithDict(
        {{QStringLiteral("business"),
          QStringLiteral("%E9%B8%A3%E9%AA%8B%E8%BD%A6%E5%8F%8B%E4%BF%B1%E4%B9%90%E9%83%A8")}}));
    EXPECT_GE(frame.carF.left(), 0) << "the dealer line stays on the row";
    EXPECT_DOUBLE_EQ(frame.carF.right(), 320 - 157);
}

} // namespace
