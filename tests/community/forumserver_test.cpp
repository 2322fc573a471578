/*
 * Tests the local forum server over HTTP. Each test posts forms to named operations and checks the
 * reply code in the JSON answer, or the data that comes with it; some also set up or read the
 * server's state directly. The helpers sign requests as one fixed user, whose account must exist
 * before anything but registration can succeed. Texts are sent already percent-encoded, and the
 * server is expected to hand them back in that form.
 */
#include "devserver/AccountServices.h"
#include "devserver/ForumServices.h"
#include "support/DevServerFixture.h"

#include <QByteArrayList>
#include <QJsonDocument>
#include <QJsonObject>

using devserver::ForumServices;

namespace {

class ForumServerTest : public DevServerFixture
{
protected:
    // Values are percent-encoded here for the transport alone. A value that is encoded text itself
    // is therefore encoded twice: %E8 travels as %25E8 and reaches the server as %E8. A body that
    // is not a JSON object gives an empty map, so a broken reply shows up as a failed comparison.
    QVariantMap call(const QString& operation, const QList<QPair<QString, QString>>& fields)
    {
        QByteArrayList pairs;
        for (const auto& field : fields)
            pairs.append(field.first.toLatin1() + '=' + QUrl::toPercentEncoding(field.second));
        const platform::HttpResponse response = postFormAndWait(forumUrl(operation), pairs.join('&'));
        return QJsonDocument::fromJson(response.body).object().toVariantMap();
    }
    // A reply without a code gives an empty string, which matches none of the expected codes.
    QString result(const QString& operation, const QList<QPair<QString, QString>>& fields)
    {
        return call(operation, fields).value(QStringLiteral("result")).toString();
    }
    // The password is put in front first and the user name after it, so the form begins with
    // userName, then password, then the caller's fields.
    QList<QPair<QString, QString>> account(QList<QPair<QString, QString>> more = {})
    {
        more.prepend({QStringLiteral("password"), QStringLiteral("pw-1")});
        more.prepend({QStringLiteral("userName"), QStringLiteral("13812345678")});
        return more;
    }
};

TEST_F(ForumServerTest, RegistOnceThenUserExists)
{
    // Only with the password of the phone's main account.
    ASSERT_TRUE(
        devserver::AccountServices::of(server())->addAccount(QStringLiteral("13812345678"), QStringLiteral("pw-1")));
    const auto fields = account(
        {{QStringLiteral("nickName"), QString()}, {QStringLiteral("headImage"), QStringLiteral("a.png")}});
    // The same form sent twice gives success once and then 103. The empty nickname is no obstacle.
    EXPECT_EQ(result(QStringLiteral("regist"), fields), QStringLiteral("100000"));
    EXPECT_EQ(result(QStringLiteral("regist"), fields), QStringLiteral("103"));
    // Reads the profile back to show that the registration stored the picture name as well.
    const QVariantMap info = call(
        QStringLiteral("getBaseInfo"),
        account({{QStringLiteral("id"), QStringLiteral("0")}, {QStringLiteral("count"), QStringLiteral("1")}}));
    EXPECT_EQ(info.value(QStringLiteral("headImage")).toString(), QStringLiteral("a.png"));
}

TEST_F(ForumServerTest, TheForumFollowsAResetOfTheMainPassword)
{
    auto* accounts = devserver::AccountServices::of(server());
    ASSERT_TRUE(accounts->addAccount(QStringLiteral("13812345678"), QStringLiteral("pw-1")));
    ASSERT_EQ(result(QStringLiteral("regist"), account({{QStringLiteral("nickName"), QString()},
                                                        {QStringLiteral("headImage"), QString()}})),
              QStringLiteral("100000"));
    // Takes the password as an argument, because account() is tied to pw-1 and this test needs the
    // old and the new one.
    const auto baseInfo = [this](const QString& password) {
        return result(QStringLiteral("getBaseInfo"), {{QStringLiteral("userName"), QStringLiteral("13812345678")},
                                                      {QStringLiteral("password"), password}});
    };
    // This call is more than a precondition: it lets the forum accept the old password once, so
    // that the last check would catch a remembered one still being honoured after the reset.
    ASSERT_EQ(baseInfo(QStringLiteral("pw-1")), QStringLiteral("100000"));

    // The first request has a reset code issued, which is then read straight from the server's own
    // records; the second one uses that code to set pw-2.
    postFormAndWait(mainUrl(), "service=90002&telephone=13812345678&type=1");
    const QString code = accounts->issuedCode(QStringLiteral("13812345678"),
                                              devserver::AccountServices::kPasswordReset);
    // Without a code the reset could not succeed, and the checks below would fail for the wrong
    // reason.
    ASSERT_FALSE(code.isEmpty());
    postFormAndWait(mainUrl(), "service=90004&telephone=13812345678&password=pw-2&securityCode=" + code.toLatin1());

    EXPECT_EQ(baseInfo(QStringLiteral("pw-2")), QStringLiteral("100000"));
    EXPECT_EQ(baseInfo(QStringLiteral("pw-1")), QStringLiteral("100101")) << "the old password, though just remembered";
}

TEST_F(ForumServerTest, BadInputGetsAReplyCode)
{
    ASSERT_TRUE(ForumServices::of(server())->addAccount(QStringLiteral("13812345678"), QStringLiteral("pw-1")));
    // An unknown user and a wrong password have separate codes. A missing field, here the comment,
    // and a count that is no number share 100001, while a well-formed id that matches no topic
    // gives 100002.
    const struct
    {
        const char* name;
        QString operation;
        QList<QPair<QString, QString>> fields;
        QString code;
    } cases[] = {
        {"unknown user",
         QStringLiteral("getBaseInfo"),
         {{QStringLiteral("userName"), QStringLiteral("1")}, {QStringLiteral("password"), QStringLiteral("x")}},
         QStringLiteral("100100")},
        {"wrong password",
         QStringLiteral("putMood"),
         {{QStringLiteral("userName"), QStringLiteral("13812345678")},
          {QStringLiteral("password"), QStringLiteral("x")},
          {QStringLiteral("mood"), QStringLiteral("m")}},
         QStringLiteral("100101")},
        {"missing key", QStringLiteral("putTopicComment"), account({{QStringLiteral("topicId"), QStringLiteral("1")}}),
         QStringLiteral("100001")},
        {"count not a number", QStringLiteral("getFriendTopic"),
         account({{QStringLiteral("id"), QStringLiteral("0")}, {QStringLiteral("count"), QStringLiteral("x")}}),
         QStringLiteral("100001")},
        {"no such topic", QStringLiteral("putTopicAgree"),
         account({{QStringLiteral("topicId"), QStringLiteral("999999")}}), QStringLiteral("100002")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(result(c.operation, c.fields), c.code);
    }
}

TEST_F(ForumServerTest, ListsAreSeededPagedAndKeepTheEncodedForm)
{
    ForumServices* forum = ForumServices::of(server());
    ASSERT_TRUE(forum->addAccount(QStringLiteral("13812345678"), QStringLiteral("pw-1")));
    for (const QString& op : {QStringLiteral("getFriendTopic"), QStringLiteral("getNewsList"),
                              QStringLiteral("getNoticeList"), QStringLiteral("getComplaintList")}) {
        SCOPED_TRACE(op.toStdString());
        const QVariantList first = call(op,
                                        account({{QStringLiteral("id"), QStringLiteral("0")},
                                                 {QStringLiteral("count"), QStringLiteral("5")},
                                                 {QStringLiteral("subId"), QStringLiteral("0")},
                                                 {QStringLiteral("subCount"), QStringLiteral("5")}}))
                                       .value(QStringLiteral("datas"))
                                       .toList();
        // Nothing has been posted in this test, so the five rows come from what the server is
        // seeded with.
        EXPECT_EQ(first.size(), 5);
    }
    // With id 10 and count 10 the reply has 10 + 10 = 20 rows. A client must therefore replace the
    // rows it shows with such a page; appending it would show the first ten twice.
    const QVariantList more = call(QStringLiteral("getFriendTopic"),
                                   account({{QStringLiteral("id"), QStringLiteral("10")},
                                            {QStringLiteral("count"), QStringLiteral("10")},
                                            {QStringLiteral("subId"), QStringLiteral("10")},
                                            {QStringLiteral("subCount"), QStringLiteral("10")}}))
                                  .value(QStringLiteral("datas"))
                                  .toList();
    EXPECT_EQ(more.size(), 20) << "a later page holds the rows held and the next ones";

    EXPECT_EQ(result(QStringLiteral("putFriendTopic"),
                     account({{QStringLiteral("content"), QStringLiteral("%E8%BD%A6%20a")},
                              {QStringLiteral("images"), QStringLiteral("[ok:x.png]")}})),
              QStringLiteral("100000"));
    // One row from the start of the list must be the topic just posted, so new topics go in front
    // of the seeded ones. If the list came back empty, value(0) would give an empty map and the
    // checks below would fail without a crash.
    const QVariantMap newest = call(QStringLiteral("getFriendTopic"),
                                    account({{QStringLiteral("id"), QStringLiteral("0")},
                                             {QStringLiteral("count"), QStringLiteral("1")},
                                             {QStringLiteral("subId"), QStringLiteral("0")},
                                             {QStringLiteral("subCount"), QStringLiteral("1")}}))
                                   .value(QStringLiteral("datas"))
                                   .toList()
                                   .value(0)
                                   .toMap();
    // The content comes back with its escapes intact: the server undoes only the transport
    // encoding and leaves the decoding to the client.
    EXPECT_EQ(newest.value(QStringLiteral("content")).toString(), QStringLiteral("%E8%BD%A6%20a"));
    EXPECT_EQ(newest.value(QStringLiteral("images")).toString(), QStringLiteral("[ok:x.png]"));
    // The author appears as the phone number with its fourth to seventh digits starred,
    // 138****5678, and this text is encoded too, each star as %2A.
    EXPECT_EQ(newest.value(QStringLiteral("user")).toString(), QStringLiteral("138%2A%2A%2A%2A5678"));
}

TEST_F(ForumServerTest, LikesAndCommentsChangeTheTopic)
{
    ForumServices* forum = ForumServices::of(server());
    ASSERT_TRUE(forum->addAccount(QStringLiteral("13812345678"), QStringLiteral("pw-1")));
    // Adds the topic directly on the server, which returns the id that the requests below need.
    const int id = forum->addTopic(QStringLiteral("13812345678"), QStringLiteral("hi"), {});
    EXPECT_EQ(result(QStringLiteral("putTopicAgree"), account({{QStringLiteral("topicId"), QString::number(id)}})),
              QStringLiteral("100000"));
    EXPECT_EQ(result(QStringLiteral("putTopicComment"),
                     account({{QStringLiteral("topicId"), QString::number(id)},
                              {QStringLiteral("comment"), QStringLiteral("%E5%A5%BD")}})),
              QStringLiteral("100000"));
    // The topic is fetched after both requests, because the map is read once and the checks below
    // work on it.
    const QVariantMap topic = forum->topic(id);
    // A single like on a new topic makes the count 1.
    EXPECT_EQ(topic.value(QStringLiteral("agree")).toString(), QStringLiteral("1"));
    const QVariantList comments = topic.value(QStringLiteral("comments")).toList();
    ASSERT_EQ(comments.size(), 1);
    // Like the content of a topic, the comment is kept encoded; %E5%A5%BD is 好.
    EXPECT_EQ(comments[0].toMap().value(QStringLiteral("comment")).toString(), QStringLiteral("%E5%A5%BD"));
}

} // namespace
