#include "buy/MMBuyCarListModel.h"
#include "community/MCFamilyGroupCell.h"
#include "community/MCFamilyGroupFrame.h"
#include "net/ReplyJudgement.h"
#include "net/ReplyText.h"
#include "platform/Label.h"
#include "sell/MMPriceDetialedModel.h"

#include <gtest/gtest.h>

namespace {

// A reply with the field as the server wrote it in JSON; without it when the text is empty.
QVariantMap replyWith(const char* key, const char* json)
{
    const QByteArray body = *json ? QByteArray("{\"") + key + "\":" + json + '}' : QByteArray("{}");
    return ReplyJudgement::parse(body).toMap();
}

// Whatever the server puts where a text belongs, the screens show a text: a null, a list or an object
// shows empty, never "<null>", "(null)", JSON or "nil".
TEST(ReplyTextTest, NullAndNonTextFieldsShowEmpty)
{
    const struct
    {
        const char* json;
        QString shown;
    } cases[] = {
        {"\"宝马 X5\"", QStringLiteral("宝马 X5")},
        {"\"\"", QString()},
        {"12", QStringLiteral("12")},
        {"12.5", QStringLiteral("12.5")},
        {"true", QStringLiteral("1")},
        {"null", QString()},
        {"[\"a\",1]", QString()},
        {"{\"a\":1}", QString()},
        {"", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.json ? c.json : "missing");
        EXPECT_EQ(ReplyText::of(replyWith("model", c.json), "model"), c.shown);
        EXPECT_EQ(MMBuyCarListModel(replyWith("model", c.json)).model(), c.shown);
        EXPECT_EQ(MMPriceDetialedModel(replyWith("businessName", c.json)).businessName(), c.shown);

        QVariantMap topic = replyWith("user", c.json);
        topic.insert(QStringLiteral("id"), QStringLiteral("1"));
        MCFamilyGroupFrame frame;
        frame.setFamilyGroup(MCFamilyGroup::familyGroupWithDict(topic));
        MCFamilyGroupCell cell;
        cell.setFamilyGroupFrame(frame);
        EXPECT_EQ(cell.nameLabel()->text(), c.shown);
    }
}

} // namespace
