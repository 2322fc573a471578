/*
 * Exercises the profile editor from loading to the save that leaving it triggers. The tests open
 * the screen, wait for its form, edit fields through the same sheets, pickers and camera a user
 * meets, and tap Back. They then compare the form last sent as request 30721 with the profile that
 * request 30720 returns. Request counts tell whether a save took place, so they are read before
 * the action they judge. Replies set on the server stay in force until they are cleared or
 * replaced, which is how failures are staged and then lifted.
 */
#include "ProfileFixture.h"
#include "common/FailureText.h"
#include "pickers/MCSelectProvinceViewController.h"
#include "platform/ActionSheet.h"
#include "platform/Camera.h"
#include "platform/DatePickerSheet.h"
#include "platform/ImageCropper.h"
#include "platform/ImageView.h"
#include "platform/PickerSheet.h"
#include "platform/ProgressHUD.h"
#include "profile/MCMyView.h"
#include "profile/MCSaveOnLeave.h"
#include "profile/MCUserMessageViewController.h"
#include "support/LayoutChecks.h"

namespace {

using devserver::Endpoint;
using devserver::Reply;

class EditorTest : public ProfileFixture
{
protected:
    void TearDown() override
    {
        // The picture path is set through a static function and points into this fixture's
        // temporary directory, so it is cleared before that directory is deleted.
        platform::Camera::setPictureFile(QString());
        ProfileFixture::TearDown();
    }

    // The form exists only after a successful load, and callers use myView() without a check,
    // hence the wait. It is an EXPECT because a fatal assertion can't be used in a function that
    // returns a value.
    MCUserMessageViewController* openEditor()
    {
        auto* editor = openScreen(new MCUserMessageViewController);
        EXPECT_TRUE(waitUntil([&] { return editor->myView() != nullptr && !editor->isNetting(); }));
        TestDriver::processEvents();
        return editor;
    }

    bool waitForText(const QString& text) const
    {
        return TestDriver::waitUntil([&] { return driver.findText(text) != nullptr; });
    }

    // What a user does to change one of the six fields.
    void change(MCUserMessageViewController* editor, const QString& what)
    {
        // An empty name matches no branch and leaves the form untouched, which gives the case of
        // leaving without a change. A failing ASSERT in here ends this helper, not the test that
        // called it.
        MCMyView* form = editor->myView();
        if (what == QLatin1String("nickName")) {
            fill(form->field(0), QStringLiteral("阿明"));
        } else if (what == QLatin1String("message")) {
            fill(form->myMood(), QStringLiteral("周末看车"));
        } else if (what == QLatin1String("sex")) {
            ASSERT_TRUE(driver.tap(form->field(1)));
            ASSERT_TRUE(waitUntil([&] { return driver.find<platform::PickerSheet>() != nullptr; }));
            driver.find<platform::PickerSheet>()->selectText(QStringLiteral("女"));
            ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
        } else if (what == QLatin1String("birth")) {
            ASSERT_TRUE(driver.tap(form->field(2)));
            ASSERT_TRUE(waitUntil([&] { return driver.find<platform::DatePickerSheet>() != nullptr; }));
            // The date the sheet opens on is accepted as it is; that alone has to count as a
            // change.
            ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
        } else if (what == QLatin1String("location")) {
            ASSERT_TRUE(driver.tap(form->field(3)));
            MCSelectProvinceViewController* picker = nullptr;
            // The picker is fetched inside the wait, because it reaches the top of the navigation
            // only after the tap has been handled.
            ASSERT_TRUE(waitUntil([&] { return (picker = top<MCSelectProvinceViewController>()) != nullptr; }));
            // The picker's report, as a choice of province and city gives it.
            picker->setResultString(QStringLiteral("浙江 杭州"));
            picker->setSelectProvinceState(QStringLiteral("YES"));
            picker->navigationController()->popViewControllerAnimated(false);
        } else if (what == QLatin1String("iconUrl")) {
            takeHeadImage(editor);
        }
        TestDriver::processEvents();
    }

    // The head image from the camera, cropped and uploaded.
    void takeHeadImage(MCUserMessageViewController* editor)
    {
        const QString path = m_pictures.filePath(QStringLiteral("shot.png"));
        QImage shot(QSize(1280, 960), QImage::Format_RGB32);
        shot.fill(Qt::darkCyan);
        ASSERT_TRUE(shot.save(path));
        // The camera hands out this file in place of a real shot, so it must be written and set
        // before "拍照" is tapped.
        platform::Camera::setPictureFile(path);
        ASSERT_TRUE(driver.tap(editor->myView()->myHeader()));
        ASSERT_TRUE(waitForText(QStringLiteral("拍照")));
        ASSERT_TRUE(driver.tapText(QStringLiteral("拍照")));
        ASSERT_TRUE(waitForText(QStringLiteral("选取")));
        auto* cropper = qobject_cast<platform::ImageCropper*>(editor->presentedViewController());
        ASSERT_NE(cropper, nullptr);
        // The shorter side is brought to 640 and the other follows: 1280 × 640 / 960 = 853.3, so
        // 853.
        EXPECT_EQ(cropper->image().size(), QSize(853, 640));
        ASSERT_TRUE(driver.tapText(QStringLiteral("选取")));
        // "sample/car-2.png" is the picture the fixture gives the signed-in user. A different
        // address means the upload has been answered; the wait after it lets the request finish,
        // since Back is held off while one is running.
        ASSERT_TRUE(
            waitUntil([&] { return editor->myView()->uploadModel()->iconUrl != QLatin1String("sample/car-2.png"); }));
        ASSERT_TRUE(waitUntil([&] { return !editor->isNetting(); }));
    }

    QTemporaryDir m_pictures;
};

TEST_F(EditorTest, LeavingSavesExactlyWhenOneOfTheSixFieldsChanged)
{
    launch();
    // The order matters. Each round saves on top of the earlier ones, so the mood typed in the
    // "message" round is still sent in the last one, and "iconUrl" comes last because the checks
    // after the loop read its form.
    for (const char* field : {"", "nickName", "message", "sex", "birth", "location", "iconUrl"}) {
        SCOPED_TRACE(field);
        const QString what = QString::fromLatin1(field);
        auto* editor = openEditor();
        auto* nav = editor->navigationController();
        // Read afresh from the server in each round, since the previous round has changed the
        // stored profile.
        const QVariantMap before = call(QStringLiteral("30720"));
        const int saves = requests("30721");
        change(editor, what);
        tapBack();
        ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != editor; }));
        if (what.isEmpty()) {
            EXPECT_EQ(requests("30721"), saves);
            continue;
        }
        // One save exactly: leaving must neither skip it nor send it twice.
        ASSERT_EQ(requests("30721"), saves + 1);
        const QVariantMap sent = lastForm("30721");
        // A save sends all six fields, not just the edited one, so the other five must go out as
        // they were stored or an edit to one would damage another.
        for (const char* key : {"nickName", "message", "iconUrl", "sex", "birth", "location"}) {
            if (what == QLatin1String(key))
                EXPECT_NE(sent.value(key), before.value(key)) << key;
            else
                EXPECT_EQ(sent.value(key), before.value(key)) << key;
        }
    }
    // The mood was never more than its placeholder until the user typed one.
    EXPECT_EQ(lastForm("30721").value("message"), QStringLiteral("周末看车"));
    // The saved head image is the session's, which the me tab shows.
    EXPECT_EQ(m_delegate->state()->loginModel()->imagePath, lastForm("30721").value("iconUrl").toString());
    EXPECT_FALSE(server().image(lastForm("30721").value("iconUrl").toString()).isEmpty());
}

TEST_F(EditorTest, TheMoodPlaceholderIsNeverSent)
{
    launch();
    auto* editor = openEditor();
    // The hint is held as placeholder text, apart from the field's own text. Changing just the
    // nickname therefore sends an empty message.
    EXPECT_EQ(editor->myView()->myMood()->text(), QString());
    EXPECT_EQ(editor->myView()->myMood()->placeholderText(), MCMyView::kMoodPlaceholder);
    fill(editor->myView()->field(0), QStringLiteral("阿明"));
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return requests("30721") == 1; }));
    EXPECT_EQ(lastForm("30721").value("message"), QString());
}

TEST_F(EditorTest, SheetsStartWhereTheyShouldAndCancelChangesNothing)
{
    launch();
    auto* editor = openEditor();
    MCMyView* form = editor->myView();

    ASSERT_TRUE(driver.tap(form->field(1)));
    ASSERT_TRUE(waitUntil([&] { return driver.find<platform::PickerSheet>() != nullptr; }));
    // A tap on this field opens a sheet; the field must not take the focus as one for typing
    // would.
    EXPECT_FALSE(form->field(1)->hasFocus());
    // The sheet starts on "男" although nothing is stored yet. Cancelling must not carry that
    // starting row into the field or into the model.
    EXPECT_EQ(driver.find<platform::PickerSheet>()->selectedText(0), QStringLiteral("男"));
    driver.screenshot(QStringLiteral("profile-editor-gender-375"));
    ASSERT_TRUE(driver.tapText(QStringLiteral("取消")));
    TestDriver::processEvents();
    EXPECT_EQ(form->field(1)->text(), QString());
    EXPECT_EQ(form->uploadModel()->sex, QString());

    // Twenty times 365 days, not twenty calendar years: leap days are not counted, so the date
    // usually falls five days after the same day twenty years ago.
    const QDate twentyYears = QDate::currentDate().addDays(-7300);
    const QDate chosen = twentyYears.addDays(-40);
    // The first round finds the default date and picks one 40 days earlier; the second shows that
    // the sheet reopens on the date already in the field.
    for (const QDate& opening : {twentyYears, chosen}) {
        ASSERT_TRUE(driver.tap(form->field(2)));
        platform::DatePickerSheet* sheet = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (sheet = driver.find<platform::DatePickerSheet>()) != nullptr; }));
        EXPECT_EQ(sheet->date().date(), opening);
        sheet->setDate(chosen);
        ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
        TestDriver::processEvents();
        EXPECT_EQ(form->field(2)->text(), chosen.toString(QStringLiteral("yyyy-MM-dd")));
    }
}

TEST_F(EditorTest, AFailedSaveKeepsTheScreenAndItsEdits)
{
    launch();
    auto* editor = openEditor();
    auto* nav = editor->navigationController();
    fill(editor->myView()->field(0), QStringLiteral("阿明"));

    // The connection is dropped, so the save that Back starts fails and the user is asked whether
    // to keep editing or discard.
    server().setReply(Endpoint::Main, QStringLiteral("30721"), Reply::drop());
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return driver.findText(MCSaveOnLeave::kKeepEditing) != nullptr; }));
    EXPECT_TRUE(tip().contains(FailureText::kNoConnection)) << tip().toStdString();
    ASSERT_TRUE(driver.tapText(MCSaveOnLeave::kKeepEditing));
    TestDriver::processEvents();
    // The same editor must still be on top, not a new one loaded from the server, which would have
    // lost the typed name.
    EXPECT_EQ(nav->topViewController(), editor);
    EXPECT_EQ(editor->myView()->field(0)->text(), QStringLiteral("阿明"));

    // Back tries again; this time it goes through and the screen closes.
    server().clearReplies();
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != editor; }));
    // Asked of the server directly, so the name is known to be stored and not merely shown.
    EXPECT_EQ(call(QStringLiteral("30720")).value("nickName"), QStringLiteral("阿明"));

    // Or the user gives the edits up.
    editor = openEditor();
    fill(editor->myView()->field(0), QStringLiteral("老张"));
    // This time the server answers, but refuses. Discarding closes the screen without a further
    // save, and the name stored before remains.
    server().setReply(Endpoint::Main, QStringLiteral("30721"), Reply::result(QStringLiteral("100001")));
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return driver.findText(MCSaveOnLeave::kDiscard) != nullptr; }));
    ASSERT_TRUE(driver.tapText(MCSaveOnLeave::kDiscard));
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != editor; }));
    EXPECT_EQ(call(QStringLiteral("30720")).value("nickName"), QStringLiteral("阿明"));
}

// The nickname and the mood take what the profile service keeps, typed or pasted, with a tip naming the
// field; the longest is saved. Should the server refuse them all the same, the words name them too.
TEST_F(EditorTest, TheNicknameAndTheMoodTakeWhatTheServerKeeps)
{
    const QString longest(MCMyView::kMaxTextLength, QChar(0x660E));
    // One character over the limit, sent past the form, shows that the server's own limit is the
    // one the fields apply.
    EXPECT_EQ(call(QStringLiteral("30721"), {{"nickName", longest + QStringLiteral("明")}}).value("result"),
              QStringLiteral("100001"));
    launch();
    auto* editor = openEditor();
    auto* nav = editor->navigationController();
    const struct
    {
        platform::TextField* field;
        const char* tip;
    } fields[] = {{editor->myView()->field(0), "昵称不能超过64个字"},
                  {editor->myView()->myMood(), "心情不能超过64个字"}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.tip);
        fill(f.field, QString());
        // A paste that is too long is refused whole, not cut to fit: the emptied field stays
        // empty. The longest text then goes in without a tip, and a single character typed after
        // it is turned away.
        driver.paste(f.field, longest + QStringLiteral("车"));
        EXPECT_EQ(tip(), QString::fromUtf8(f.tip));
        dismissTip();
        EXPECT_EQ(f.field->text(), QString());
        driver.paste(f.field, longest);
        EXPECT_EQ(tip(), QString());
        driver.type(f.field, QStringLiteral("车"));
        EXPECT_EQ(tip(), QString::fromUtf8(f.tip));
        dismissTip();
        EXPECT_EQ(f.field->text(), longest);
    }
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != editor; }));
    const QVariantMap saved = call(QStringLiteral("30720"));
    EXPECT_EQ(saved.value("nickName"), longest);
    EXPECT_EQ(saved.value("message"), longest);

    editor = openEditor();
    fill(editor->myView()->field(0), QStringLiteral("老张"));
    // A short name passes the form's check, so the refusal has to come from the server for its
    // wording to be seen.
    server().setReply(Endpoint::Main, QStringLiteral("30721"), Reply::result(QStringLiteral("100001")));
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return driver.findText(MCSaveOnLeave::kKeepEditing) != nullptr; }));
    EXPECT_EQ(tip(), QStringLiteral("昵称或心情未被接受，请改短后再试\n修改尚未保存"));
}

// A nickname as long as the profile keeps stays right of its title on every phone.
TEST_F(EditorTest, ALongNicknameKeepsClearOfItsTitle)
{
    for (const char* screen : {"3.5", "4.7", "5.5"}) {
        SCOPED_TRACE(screen);
        TearDown();
        SetUp();
        // Stored after the fresh SetUp() and before the editor opens, so the form loads with the
        // long name already in it.
        call(QStringLiteral("30721"), {{"nickName", QString(MCMyView::kMaxTextLength, QChar(0x660E))}});
        launch(screen);
        auto* editor = openEditor();
        // The other rows are checked as well, each against the labels that share its parent.
        for (int row = 0; row < MCMyView::kRows; ++row) {
            QWidget* rowView = editor->myView()->field(row)->parentWidget();
            for (platform::Label* title : rowView->findChildren<platform::Label*>())
                EXPECT_TRUE(LayoutChecks::apart(title, editor->myView()->field(row))) << title->text().toStdString();
        }
        driver.screenshot(QStringLiteral("profile-editor-long-nickname-%1").arg(QString::fromLatin1(screen)));
    }
}

TEST_F(EditorTest, LeavingWhileLoadingWaitsAndAFailedLoadSendsNothing)
{
    launch();
    // The delay keeps the load running while Back is tapped, so the tap meets a busy screen, which
    // shows a tip and stays.
    server().setReply(Endpoint::Main, QStringLiteral("30720"), Reply::delay(400));
    auto* editor = openScreen(new MCUserMessageViewController);
    tapBack();
    EXPECT_EQ(tip(), QStringLiteral("正在处理数据，请稍候"));
    dismissTip();
    ASSERT_TRUE(waitUntil([&] { return editor->myView() != nullptr && !editor->isNetting(); }));

    server().setReply(Endpoint::Main, QStringLiteral("30720"), Reply::result(QStringLiteral("100001")));
    // Opened over the first editor, which is still on the navigation. Its failed load leaves no
    // form, so there is nothing to compare or save and Back simply closes it.
    auto* failed = openScreen(new MCUserMessageViewController);
    auto* nav = failed->navigationController();
    ASSERT_TRUE(waitUntil([&] { return !failed->isNetting(); }));
    EXPECT_EQ(failed->myView(), nullptr);
    // The failure overlay takes the taps under it while it shows.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return driver.find<platform::ProgressHUD>() == nullptr; }));
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != failed; }));
    // Covers both editors: neither the refused Back nor the one after the failed load may have
    // sent anything.
    EXPECT_EQ(requests("30721"), 0);
}

TEST_F(EditorTest, PicturesAreScaledDownBeforeTheCropper)
{
    struct Case
    {
        QSize picture;
        QSize scaled;
    };
    // Upright and wide pictures both get a shorter side of 640. 600 × 2000 keeps its size because
    // its shorter side is already below that, however long the other is, and 640 × 640 sits
    // exactly on the limit.
    for (const Case& c : {Case{{1280, 960}, {853, 640}}, Case{{960, 1280}, {640, 853}}, Case{{600, 2000}, {600, 2000}},
                          Case{{640, 640}, {640, 640}}}) {
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::white);
        EXPECT_EQ(MCUserMessageViewController::imageByScalingToMaxSize(picture).size(), c.scaled) << c.picture.width();
    }
}

TEST_F(EditorTest, Screenshots)
{
    for (const char* screen : {"4", "5.5"}) {
        // A fresh fixture for each screen class, so the second launch starts from a new app and
        // server state.
        TearDown();
        SetUp();
        launch(screen);
        auto* editor = openEditor();
        const QString width = QString::number(int(platform::Screen::main().width()));
        driver.screenshot(QStringLiteral("profile-editor-") + width);
        ASSERT_TRUE(driver.tap(editor->myView()->field(2)));
        ASSERT_TRUE(waitUntil([&] { return driver.find<platform::DatePickerSheet>() != nullptr; }));
        // Lets the sheet finish its pending layout and painting before the picture is taken.
        TestDriver::processEvents();
        driver.screenshot(QStringLiteral("profile-editor-date-") + width);
    }
}

} // namespace
