/*
 * Checks how a login reply is turned into a model, and what a login through the view model leaves
 * in the session, the shared app state and the window. The model test hands reply maps straight to
 * the parser, while the fixture tests log in against accounts and canned replies held by the test
 * server. Results arrive through loginStateChanged: the fixture records the outcome and puts the
 * state back to its default, and login() waits for that record to grow. Accounts, canned replies
 * and the Back value therefore have to be in place before login() is called.
 */
#include "AccountFixture.h"
#include "account/MCLoginModel.h"
#include "account/MCLoginViewModel.h"
#include "common/MCStringDefine.h"
#include "platform/Observe.h"

#include <QPointer>

namespace {

TEST(MCLoginModelTest, ReadsTheReplysTopLevelAndOnlyStatesOneToFour)
{
    struct Case
    {
        const char* name;
        // An invalid QVariant leaves the key out of the reply altogether, which is a different
        // input from a present but unusable value such as "abc". Both must end as 0.
        QVariant state; // invalid: no "state" key
        int expected;
    } cases[] = {
        {"text 3", "3", 3}, {"number 4", 4, 4}, {"text 1", "1", 1},         {"7", "7", 0},
        {"0", "0", 0},      {"-1", "-1", 0},    {"missing", QVariant(), 0}, {"not a number", "abc", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other fields stay the same in every row, so a differing result can only come from
        // "state".
        QVariantMap reply = {{"result", "100000"}, {"checkCode", "cc"}, {"userGUID", "gg"}};
        if (c.state.isValid())
            reply.insert("state", c.state);
        EXPECT_EQ(MCLoginModel::loginModelWithDic(reply)->state, c.expected);
    }

    // The imagePath sits inside "datas" here, so the model must leave its own imagePath empty
    // instead of searching nested maps.
    const auto model = MCLoginModel::loginModelWithDic({{"userGUID", "g-1"},
                                                        {"checkCode", "c-1"},
                                                        {"operationRange", QVariantList{"a", "b"}},
                                                        {"datas", QVariantMap{{"imagePath", "nested.png"}}}});
    EXPECT_EQ(model->GUID, QStringLiteral("g-1"));
    EXPECT_EQ(model->checkCode, QStringLiteral("c-1"));
    EXPECT_EQ(model->operationRange, (QVariantList{"a", "b"}));
    EXPECT_EQ(model->imagePath, QString());
}

class LoginViewModelTest : public AccountFixture
{
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        start();
        viewModel = new MCLoginViewModel(m_delegate.get());
        platform::observe(viewModel.data(), &MCLoginViewModel::loginStateChanged, m_delegate.get(),
                          [this](const QString& value) {
                              // Putting the state back to its default is itself a state change.
                              // Without this return it could be recorded as an outcome, and
                              // login() would hand back the wrong entry.
                              if (value == MCStateDefault)
                                  return;
                              outcomes << value;
                              // Going back to the default after each outcome lets two logins in a
                              // row with the same result, such as two "YES", each count as a
                              // change.
                              viewModel->setLoginState(MCStateDefault);
                          });
    }

    // Logs in and waits for the outcome.
    QString login(const QString& phone, const QString& password)
    {
        // The list keeps the outcomes of earlier logins, so the new one is found by position: with
        // one outcome already stored, the wait ends at size two and index 1 is returned.
        const qsizetype before = outcomes.size();
        viewModel->login(phone, password, false);
        EXPECT_TRUE(waitUntil([&] { return outcomes.size() > before; }));
        // If the wait timed out there is no entry at this index, and value() gives an empty string
        // instead of reading past the end.
        return outcomes.value(before);
    }

    // A QPointer does not own the view model and turns null once that object is destroyed.
    QPointer<MCLoginViewModel> viewModel;
    QStringList outcomes;
};

TEST_F(LoginViewModelTest, SuccessKeepsTheSessionAndRebuildsTheTabBar)
{
    const QString other = QStringLiteral("13900139000");
    ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
    ASSERT_TRUE(m_accounts->addAccount(other, QStringLiteral("other-pass")));

    // The second round logs in while the first user is still signed in, so it also proves that the
    // session, model and tab bar are replaced and not merely filled once.
    for (const QString& who : {phone(), other}) {
        SCOPED_TRACE(who.toStdString());
        const QString pass = who == phone() ? password() : QStringLiteral("other-pass");
        // Taken before the login. If the old tab bar is deleted this pointer becomes null, so the
        // later comparison cannot be fooled by a new object at the same address.
        QPointer<platform::ViewController> tabbar = m_delegate->tabbarVC();
        EXPECT_EQ(login(who, pass), QStringLiteral("YES"));
        EXPECT_EQ(Session::phone(), who);
        EXPECT_EQ(Session::password(), pass);
        // The server is asked who these keys belong to, which shows that the stored pair is the
        // one it issued for this user. The session's user GUID is passed under the name
        // clientGUID.
        const QVariantMap keys = {{"checkCode", Session::checkCode()}, {"clientGUID", Session::userGUID()}};
        EXPECT_EQ(m_accounts->signedInPhone(keys), who);
        EXPECT_TRUE(m_delegate->state()->loginState());
        ASSERT_NE(m_delegate->state()->loginModel(), nullptr);
        EXPECT_EQ(m_delegate->state()->loginModel(), viewModel->loginModel());
        EXPECT_EQ(m_delegate->state()->loginModel()->userName, who);
        EXPECT_EQ(m_delegate->state()->loginModel()->GUID, Session::userGUID());
        // Without Back "1" a fresh tab bar takes the window.
        EXPECT_NE(m_delegate->tabbarVC(), tabbar.data());
        EXPECT_TRUE(tabBarIsRoot());
        // The session can still return the password, but its plain text must not appear in the
        // settings file.
        EXPECT_FALSE(settingsFile().contains(pass.toUtf8()));
        EXPECT_FALSE(settingsFile().contains("passwd"));
    }
}

TEST_F(LoginViewModelTest, BackOneLeavesTheWindowAlone)
{
    ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
    m_delegate->state()->setBack(QStringLiteral("1"));
    platform::ViewController* root = m_delegate->window()->rootViewController();
    EXPECT_EQ(login(phone(), password()), QStringLiteral("YES"));
    EXPECT_EQ(m_delegate->window()->rootViewController(), root);
    EXPECT_TRUE(m_delegate->state()->loginState());
}

TEST_F(LoginViewModelTest, AFailedLoginStoresNothing)
{
    ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
    // These values differ from anything a case sends or receives, so a single overwritten field
    // shows up in the checks below.
    Session::storeLogin(QStringLiteral("13700137000"), QStringLiteral("kept-pass"), QStringLiteral("kept-code"),
                        QStringLiteral("kept-guid"));

    struct Case
    {
        const char* name;
        // Runs just before the login. The first two cases leave it empty because the account
        // service itself produces the refusal.
        std::function<void()> arrange;
        QString phone;
        QString password;
        QString message;
    };
    const Case cases[] = {
        {"wrong password", [] {}, phone(), QStringLiteral("wrong-pass"), QStringLiteral("登陆密码错误")},
        {"unknown phone", [] {}, QStringLiteral("13600136000"), password(), QStringLiteral("该手机号不存在")},
        {"server error",
         [this] { server().setReply(devserver::Endpoint::Main, "90001", devserver::Reply::status(500)); }, phone(),
         password(), QStringLiteral("服务器出错（500），请稍后再试")},
        {"success without a check code",
         [this] {
             server().setReply(devserver::Endpoint::Main, "90001",
                               devserver::Reply::success({{"userGUID", "new-guid"}, {"imagePath", "a.png"}}));
         },
         phone(), password(), MCLoginViewModel::kIncompleteReplyMessage},
        {"success without a user GUID",
         [this] {
             server().setReply(devserver::Endpoint::Main, "90001",
                               devserver::Reply::success({{"checkCode", "new-code"}}));
         },
         phone(), password(), MCLoginViewModel::kIncompleteReplyMessage},
        {"success with a check code longer than any server issues",
         [this] {
             // One character over the limit is the smallest length that must be refused, even
             // though the reply otherwise reports success.
             server().setReply(devserver::Endpoint::Main, "90001",
                               devserver::Reply::success({{"checkCode", QString(Session::kMaxKeyLength + 1, u'c')},
                                                          {"userGUID", "new-guid"}}));
         },
         phone(), password(), MCLoginViewModel::kIncompleteReplyMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A canned reply would otherwise carry over into the next case and hide the answer that
        // case is about.
        server().clearReplies();
        c.arrange();
        platform::ViewController* root = m_delegate->window()->rootViewController();
        EXPECT_EQ(login(c.phone, c.password), c.message);
        EXPECT_EQ(Session::phone(), QStringLiteral("13700137000"));
        EXPECT_EQ(Session::password(), QStringLiteral("kept-pass"));
        EXPECT_EQ(Session::checkCode(), QStringLiteral("kept-code"));
        EXPECT_EQ(Session::userGUID(), QStringLiteral("kept-guid"));
        EXPECT_FALSE(m_delegate->state()->loginState());
        EXPECT_EQ(m_delegate->state()->loginModel(), nullptr);
        EXPECT_EQ(viewModel->loginModel(), nullptr);
        EXPECT_EQ(m_delegate->window()->rootViewController(), root);
    }
}

} // namespace
