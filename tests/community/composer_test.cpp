/*
 * Drives the community composers through taps and typing against the local servers, then checks
 * the requests those servers received. A test pushes a composer, gives it text and pictures, taps
 * its send button and waits for the forum request, which follows the uploads and lists their
 * replies. The fixture adds scripted upload replies and a walk through the album dialog. Received
 * requests pile up on the server, so the loops that send clear them before each case.
 */
#include "CommunityFixture.h"
#include "common/ScreenRegistry.h"
#include "common/StringEncode.h"
#include "common/WNTips.h"
#include "common/danli.h"
#include "community/MCPostHDController.h"
#include "community/MCPostViewController.h"
#include "community/MCPublishController.h"
#include "community/MCTCPostViewController.h"
#include "platform/AlbumPicker.h"
#include "platform/DatePickerSheet.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/PickerSheet.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TextView.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>

using devserver::Endpoint;
using devserver::Reply;

namespace {

// Stands in for the wallet's promo-code form until that form is on the branch.
class PromoFormStandIn : public platform::ViewController
{
public:
    using platform::ViewController::ViewController;
};

// The lambda runs while statics are initialised, before any test starts; the bool exists only to
// trigger it. The check leaves a form already registered under this name in place.
[[maybe_unused]] const bool standInRegistered = [] {
    if (!ScreenRegistry::contains(QStringLiteral("MCCreatYHMViewController")))
        ScreenRegistry::add<PromoFormStandIn>("MCCreatYHMViewController");
    return true;
}();

// JPEG keeps a plain colour within a step or two.
bool nearly(const QColor& a, const QColor& b)
{
    // Each channel may be off by 4 at most: red 251 passes for 255, red 250 does not.
    return qAbs(a.red() - b.red()) <= 4 && qAbs(a.green() - b.green()) <= 4 && qAbs(a.blue() - b.blue()) <= 4;
}

// Makes small plain pictures whose hues lie 47 degrees apart, wrapping at 360, so the ninth has
// hue 8 × 47 − 360 = 16 and still differs from the others. A count of 0 gives an empty list.
QList<QImage> pictures(int count)
{
    QList<QImage> list;
    for (int i = 0; i < count; ++i) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 47) % 360, 200, 220));
        list.append(image);
    }
    return list;
}

class ComposerTest : public CommunityFixture
{
protected:
    // The event test leaves a promo code in this shared string, so it is emptied before each test;
    // otherwise a later composer could show a code nobody made in that test.
    void SetUp() override
    {
        CommunityFixture::SetUp();
        danli::shear()->setStr(QString());
    }

    // Answers the upload requests, in the order they arrive, with these bodies after these delays.
    void answerUploads(const QList<std::pair<QByteArray, int>>& answers)
    {
        // Picks the answer for the n-th upload, counted from 0. Past the end the last answer
        // repeats. The list must not be empty, because the index would then be −1. The answers are
        // captured by value, as the lambda outlives this call.
        auto reply = [answers](int n) {
            const auto& [body, delay] = answers.at(qMin<qsizetype>(n, answers.size() - 1));
            return Reply::raw(body, "text/html; charset=utf-8").withDelay(delay);
        };
        // The first answer is in place before any upload arrives, and each arrival then installs
        // the next one. This needs the server to have picked its reply to a request by the time it
        // reports that request; otherwise the first answer would be skipped.
        server().setReply(Endpoint::Upload, QStringLiteral("*"), reply(0));
        // The counter lives inside the lambda, so each call of this method starts again at the
        // first answer. The connection hangs on m_context: disconnecting that object, or
        // destroying it with the fixture, ends the script.
        QObject::connect(&server(), &devserver::DevServer::requestReceived, &m_context,
                         [this, reply, n = 0](const devserver::ReceivedRequest& request) mutable {
                             if (request.endpoint == Endpoint::Upload)
                                 server().setReply(Endpoint::Upload, QStringLiteral("*"), reply(++n));
                         });
    }

    void write(ForumComposer* composer, const QString& text) { driver.type(composer->textview(), text); }

    // The grid's tile, "从相册选择", the names typed into the album, "完成".
    bool pickFromAlbum(ForumComposer* composer, const QStringList& names)
    {
        // The tile that opens the menu comes after the pictures, hence the last cell. Each step
        // waits for its widget before the next tap, and the walk stops with false at the first one
        // that fails.
        if (!driver.tap(composer->gridCells().last())
            || !waitUntil([&] { return driver.findText(QStringLiteral("从相册选择")) != nullptr; }))
            return false;
        if (!driver.tapText(QStringLiteral("从相册选择"))
            || !waitUntil([&] { return driver.find<QFileDialog>() != nullptr; }))
            return false;
        // This is the object name of the name field inside Qt's own file dialog. A native dialog
        // has no such child, and the walk then fails here instead of typing into nothing.
        auto* name = driver.find<QFileDialog>()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return false;
        // Qt's dialog reads several files from one line when each name is quoted, as in "a.jpg"
        // "b.jpg".
        QStringList quoted;
        for (const QString& file : names)
            quoted << QLatin1Char('"') + file + QLatin1Char('"');
        driver.type(name, quoted.join(QLatin1Char(' ')));
        return driver.tapText(QStringLiteral("完成"))
            && waitUntil([&] { return driver.find<QFileDialog>() == nullptr; });
    }

    QObject m_context;
};

TEST_F(ComposerTest, ThePictureListHoldsTheUploadRepliesInTheOrderTheyCame)
{
    linkForum();
    // In the last row the replies take 400, 0 and 200 ms, so they come back as p1, p2, p0. That
    // order is only possible when the uploads overlap; sent one after another they would give p0,
    // p1, p2.
    const struct
    {
        const char* name;
        int pictures;
        QList<std::pair<QByteArray, int>> answers;
        QString images;
    } cases[] = {
        {"none", 0, {}, QStringLiteral("[]")},
        {"one", 1, {{"ok:upload/p0.jpg", 0}}, QStringLiteral("[ok:upload/p0.jpg]")},
        {"three, the first last",
         3,
         {{"ok:p0", 400}, {"ok:p1", 0}, {"ok:p2", 200}},
         QStringLiteral("[ok:p1,ok:p2,ok:p0]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().clearReceived();
        server().clearReplies();
        // Ends the reply script of the case before. Left connected, its counter would go on and
        // overwrite the answers of this case.
        QObject::disconnect(&server(), nullptr, &m_context, nullptr);
        if (!c.answers.isEmpty())
            answerUploads(c.answers);
        // The success toast of the previous case must be gone, or the wait for the same words at
        // the end of this case would be met by the old one.
        ASSERT_TRUE(waitUntil([&] { return overlayText().isNull(); }));
        auto* composer = push(new MCPublishController);
        composer->SortingPictures(pictures(c.pictures));
        write(composer, QStringLiteral("周末 去/自驾 100%"));
        ASSERT_TRUE(driver.tap(composer->confireBtn()));
        ASSERT_TRUE(waitUntil([&] { return forumRequests(QStringLiteral("putFriendTopic")).size() == 1; }));
        const QVariantMap sent = forumRequests(QStringLiteral("putFriendTopic")).first().fields;
        EXPECT_EQ(uploads(), c.pictures);
        EXPECT_EQ(sent.value(QStringLiteral("images")).toString(), c.images);
        // The received field still holds percent-encoded text: the blank is %20, the slash %2F and
        // the percent sign %25, so the text is encoded on its own before it goes into the form.
        EXPECT_EQ(sent.value(QStringLiteral("content")).toString(),
                  QStringLiteral("%E5%91%A8%E6%9C%AB%20%E5%8E%BB%2F%E8%87%AA%E9%A9%BE%20100%25"));
        EXPECT_EQ(sent.value(QStringLiteral("userName")).toString(), phone());
        ASSERT_TRUE(waitUntil([&] { return overlayText() == QStringLiteral("发表成功"); }));
    }
    // The composer leaves a moment after the toast.
    EXPECT_TRUE(waitUntil([&] { return m_nav->topViewController() == m_root; }));
}

TEST_F(ComposerTest, AFailedSendSaysSoAndTheNextSendPostsOnlyItsOwnPictures)
{
    linkForum();
    // The first five rows fail in the upload and the last two in the forum request after it. Both
    // pictures go up in each row, even when the first is refused, so uploadsBefore is 2
    // throughout.
    const struct
    {
        const char* name;
        Endpoint endpoint;
        QString key;
        Reply reply;
        int uploadsBefore;
    } cases[] = {
        {"upload refused", Endpoint::Upload, QStringLiteral("*"), Reply::status(500, "full"), 2},
        {"upload not text", Endpoint::Upload, QStringLiteral("*"), Reply::raw("\xff\xfe", "text/html"), 2},
        // An upload counts only when the server says it stored the picture, as for the sell photos.
        {"upload answered without ok:", Endpoint::Upload, QStringLiteral("*"),
         Reply::raw("error: disk full", "text/html"), 2},
        {"upload stored nothing", Endpoint::Upload, QStringLiteral("*"), Reply::raw("ok:", "text/html"), 2},
        {"upload path not UTF-8", Endpoint::Upload, QStringLiteral("*"), Reply::raw("ok:\xff\xfe", "text/html"), 2},
        {"forum refuses", Endpoint::Forum, QStringLiteral("putFriendTopic"), Reply::result(QStringLiteral("100101")),
         2},
        {"forum unreachable", Endpoint::Forum, QStringLiteral("putFriendTopic"), Reply::drop(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().clearReceived();
        server().clearReplies();
        server().setReply(c.endpoint, c.key, c.reply);
        ASSERT_TRUE(waitUntil([&] { return overlayText().isNull(); }));
        auto* composer = push(new MCPublishController);
        composer->SortingPictures(pictures(2));
        write(composer, QStringLiteral("hello"));
        ASSERT_TRUE(driver.tap(composer->confireBtn()));
        // The wait is for the end of sending, not for a forum request, because after a failed
        // upload there may be none to wait for.
        ASSERT_TRUE(waitUntil([&] { return !composer->isSending(); }));
        // The busy overlay is gone and words say what went wrong.
        const QString words = overlayText();
        EXPECT_NE(words, QStringLiteral("正在发表车友说一说..."));
        EXPECT_FALSE(words.isEmpty());
        // A failed send keeps the composer open with its text and pictures, which the second send
        // below relies on.
        EXPECT_EQ(m_nav->topViewController(), composer);

        // The toast goes by itself; then the user sends again.
        ASSERT_TRUE(waitUntil([&] { return overlayText().isNull(); }));
        // Takes the failing reply away, so that the second send meets the server's ordinary
        // answers.
        server().clearReplies();
        // In the forum rows the failed post may already be among the received requests, so the
        // next wait counts on from here instead of from zero.
        const int before = int(forumRequests(QStringLiteral("putFriendTopic")).size());
        ASSERT_TRUE(driver.tap(composer->confireBtn()));
        ASSERT_TRUE(waitUntil([&] { return forumRequests(QStringLiteral("putFriendTopic")).size() == before + 1; }));
        const QString images = forumRequests(QStringLiteral("putFriendTopic")).last().fields.value("images").toString();
        // The list must name 2 pictures while the server has seen 2 + 2 = 4 uploads. Replies kept
        // from the failed send would make the list longer.
        EXPECT_EQ(ForumProtocol::readPictureList(images).size(), 2) << images.toStdString();
        EXPECT_EQ(uploads(), c.uploadsBefore + 2);
    }
}

// Photos picked in the album stay their files: the grid shows each decoded at its cell's size, and
// each goes up, decoded whole only then, as the same JPEG the whole picture always made.
TEST_F(ComposerTest, PickedPhotosStayFilesUntilEachGoesUpWhole)
{
    linkForum();
    QTemporaryDir album;
    const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue};
    QStringList names;
    QList<QByteArray> expected;
    for (const QColor& colour : colours) {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(colour);
        // The name comes from the colour without its #, so red is saved as ff0000.jpg and a cell
        // can be matched to its file.
        names << colour.name().mid(1) + QStringLiteral(".jpg");
        ASSERT_TRUE(photo.save(QDir(album.path()).filePath(names.last()), "JPEG", 90));
        // The expected bytes are made from the file read back, not from the image in memory:
        // saving at quality 90 already changes pixels, and the upload starts from the file. The
        // comparison below is byte for byte.
        const QImage decoded(QDir(album.path()).filePath(names.last()));
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        ASSERT_TRUE(decoded.save(&jpeg, "JPEG", 50));
        expected << jpeg.data();
    }
    platform::AlbumPicker::setStartDirectory(album.path());
    // The start directory is a static setting that would outlast the test. The guard resets it
    // also when an ASSERT returns early, and, being declared after the album, it runs before the
    // directory is deleted.
    const auto restore = qScopeGuard([] { platform::AlbumPicker::setStartDirectory(QString()); });

    auto* composer = push(new MCPublishController);
    ASSERT_TRUE(pickFromAlbum(composer, names));
    // Three photos and one closing entry, which belongs to the tile for adding more.
    ASSERT_EQ(composer->contArr().size(), 4);
    const QList<platform::ImageView*> cells = composer->gridCells();
    ASSERT_EQ(cells.size(), 4);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QFileInfo(composer->contArr()[i].filePath()).fileName(), names[i]);
        // Covering the cell, no more: a whole picture here would be 4000 × 3000.
        const QSize cell = cells[i]->size() * cells[i]->devicePixelRatioF();
        const QImage shown = cells[i]->image().toImage();
        // The photos are 4:3 and the cells square, so height is the short side and decides whether
        // the cell is covered. For a cell of 81 pixels the decoded picture is 108 × 81. One pixel
        // more is allowed for rounding.
        EXPECT_LE(shown.height(), cell.height() + 1);
        EXPECT_GE(shown.height(), cell.height());
        EXPECT_TRUE(nearly(shown.pixelColor(shown.rect().center()), colours[i]));
    }

    write(composer, QStringLiteral("三张"));
    ASSERT_TRUE(driver.tap(composer->confireBtn()));
    ASSERT_TRUE(waitUntil([&] { return forumRequests(QStringLiteral("putFriendTopic")).size() == 1; }));
    // Only parts with a file name are collected; other fields of the same multipart body are not
    // pictures.
    QList<QByteArray> sent;
    for (const devserver::ReceivedRequest& upload : server().receivedRequests(Endpoint::Upload))
        for (const devserver::MultipartPart& part : upload.parts)
            if (!part.fileName.isEmpty())
                sent << part.data;
    ASSERT_EQ(sent.size(), 3);
    // Each upload is looked up among the expected ones instead of compared by position, since
    // uploads need not arrive in the order of picking.
    for (const QByteArray& jpeg : sent)
        EXPECT_TRUE(expected.contains(jpeg)) << "a JPEG of the whole picture at the quality of old";
    EXPECT_EQ(QImage::fromData(sent.first()).size(), QSize(4000, 3000));
}

// A picture whose header announces more pixels than the bound is refused, as the image loader
// refuses one, with a tip; the others picked with it are added.
TEST_F(ComposerTest, APhotoAnnouncingTooManyPixelsIsRefusedWithATip)
{
    QTemporaryDir album;
    // 4000 × 3000 is 12 million pixels, above the bound of 10 million set below; the small picture
    // has 120,000.
    QImage large(4000, 3000, QImage::Format_RGB32);
    large.fill(Qt::red);
    ASSERT_TRUE(large.save(QDir(album.path()).filePath(QStringLiteral("large.jpg"))));
    QImage small(400, 300, QImage::Format_RGB32);
    small.fill(Qt::blue);
    ASSERT_TRUE(small.save(QDir(album.path()).filePath(QStringLiteral("small.jpg"))));
    platform::AlbumPicker::setStartDirectory(album.path());
    platform::ImageLoader::setMaxImagePixels(10'000'000);
    // Both settings are static and would reach into later tests, so the guard puts them back
    // however this test ends.
    const auto restore = qScopeGuard([] {
        platform::ImageLoader::setMaxImagePixels(platform::ImageLoader::kDefaultMaxImagePixels);
        platform::AlbumPicker::setStartDirectory(QString());
    });

    auto* composer = push(new MCPublishController);
    ASSERT_TRUE(pickFromAlbum(composer, {QStringLiteral("large.jpg"), QStringLiteral("small.jpg")}));
    // The tip names the bound in units of 万, ten thousand: 10,000,000 becomes 1000万.
    EXPECT_EQ(tip(), QStringLiteral("照片超过1000万像素，无法使用"));
    // The small photo and the closing entry; the refused photo leaves no gap.
    ASSERT_EQ(composer->contArr().size(), 2);
    EXPECT_EQ(QFileInfo(composer->contArr().first().filePath()).fileName(), QStringLiteral("small.jpg"));
}

TEST_F(ComposerTest, ATopicSentBeforeTheForumLinkLinksTheAccountFirst)
{
    // The case without an account has to run first, because the first pass creates the account and
    // the server keeps it for the second.
    for (bool accountExists : {false, true}) {
        SCOPED_TRACE(accountExists ? "the forum knows the account" : "a new forum account");
        // Null values clear the stored forum name and password, so the composer starts out
        // unlinked. The second pass needs this as well, since the first one ends linked.
        WNTips::saveUserDefaults(QVariant(), QStringLiteral("ciecleName"));
        WNTips::saveUserDefaults(QVariant(), QStringLiteral("circlePwd"));
        if (accountExists)
            devserver::ForumServices::of(server())->addAccount(phone(), password());
        server().clearReceived();
        ASSERT_TRUE(waitUntil([&] { return overlayText().isNull(); }));
        auto* composer = push(new MCPublishController);
        write(composer, QStringLiteral("first"));
        ASSERT_TRUE(driver.tap(composer->confireBtn()));
        ASSERT_TRUE(waitUntil([&] { return forumRequests(QStringLiteral("putFriendTopic")).size() == 1; }));
        // The registration is sent in both cases. For an account the forum already knows it is
        // answered with a code other than success, and the topic must go out all the same.
        EXPECT_EQ(forumRequests(QStringLiteral("regist")).size(), 1);
        EXPECT_EQ(forumRequests(QStringLiteral("putFriendTopic")).first().fields.value("userName"), phone());
        EXPECT_TRUE(ForumProtocol::isLinked());
    }
}

TEST_F(ComposerTest, GuideChecksItsInputAndSendsTheChosenType)
{
    linkForum();
    auto* composer = push(new MCPostViewController);
    // The title is checked before the text, so an empty form asks for the title first, and only a
    // filled title brings up the question for the text. Neither attempt may reach the forum.
    ASSERT_TRUE(driver.tap(composer->confireBtn()));
    EXPECT_EQ(tip(), QStringLiteral("请输入标题"));
    dismissTip();
    fill(composer->titleField(), QStringLiteral("换胎"));
    ASSERT_TRUE(driver.tap(composer->confireBtn()));
    EXPECT_EQ(tip(), QStringLiteral("请输入想要发表的内容"));
    dismissTip();
    EXPECT_TRUE(forumRequests(QStringLiteral("putNews")).isEmpty());

    ASSERT_TRUE(driver.tap(composer->typeButton()));
    auto* sheet = driver.find<platform::PickerSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->rows(0), MCPostViewController::guideTypes());
    EXPECT_EQ(sheet->selectedText(0), QStringLiteral("新车选购"));
    // Row 2 of column 0, counted from 0, is 二手车保养. The choice reaches the button only through
    // confirm().
    sheet->selectRow(2, 0);
    sheet->confirm();
    EXPECT_EQ(composer->typeButton()->currentTitle(), QStringLiteral("二手车保养"));

    driver.screenshot(QStringLiteral("composer-guide"));
    // Blanks are text.
    write(composer, QStringLiteral("  "));
    ASSERT_TRUE(driver.tap(composer->confireBtn()));
    ASSERT_TRUE(waitUntil([&] { return forumRequests(QStringLiteral("putNews")).size() == 1; }));
    const QVariantMap sent = forumRequests(QStringLiteral("putNews")).first().fields;
    EXPECT_EQ(sent.value("summary").toString(), StringEncode::encodeString(QStringLiteral("二手车保养")));
    EXPECT_EQ(sent.value("title").toString(), StringEncode::encodeString(QStringLiteral("换胎")));
    // Two blanks arrive as %20%20: they are neither trimmed nor taken for an empty text, which was
    // refused above.
    EXPECT_EQ(sent.value("content").toString(), QStringLiteral("%20%20"));
    EXPECT_EQ(sent.value("images").toString(), QStringLiteral("[]"));
}

TEST_F(ComposerTest, EventShowsThePromoCodeMadeInTheFormAndSendsItWithTheDates)
{
    linkForum();
    auto* composer = push(new MCPostHDController);
    EXPECT_EQ(composer->promoCodeLabel()->text(), QStringLiteral("生成优惠码"));

    // The promo-code row opens the form; a code made there shows on the way back.
    ASSERT_TRUE(driver.tap(driver.findText(QStringLiteral("生成优惠码"))));
    ASSERT_NE(m_nav->topViewController(), composer);
    danli::shear()->setStr(QStringLiteral("YH8888"));
    m_nav->popViewControllerAnimated(false);
    TestDriver::processEvents();
    EXPECT_EQ(composer->promoCodeLabel()->text(), QStringLiteral("YH8888"));

    ASSERT_TRUE(driver.tap(driver.findText(QStringLiteral("  请选择起始时间"))));
    auto* dates = driver.find<platform::DatePickerSheet>();
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->date().date(), QDate::currentDate());
    dates->setDate(QDate(2026, 5, 1));
    dates->confirm();
    // The two leading blanks belong to the text of the field, also in its placeholder, which is
    // why the lookup above has them too.
    EXPECT_EQ(composer->startText()->text(), QStringLiteral("  2026年05月01日"));

    fill(composer->titleField(), QStringLiteral("五一特惠"));
    write(composer, QStringLiteral("到店有礼"));
    driver.screenshot(QStringLiteral("composer-event"));
    // The delay of 300 ms holds the reply back while the overlay is read; a quick answer could
    // replace it with the success toast.
    server().setReply(Endpoint::Forum, QStringLiteral("putNotice"), Reply::delay(300));
    ASSERT_TRUE(driver.tap(composer->confireBtn()));
    // The event composer shows its overlay also without pictures.
    EXPECT_EQ(overlayText(), QStringLiteral("正在发表活动..."));
    ASSERT_TRUE(waitUntil([&] { return forumRequests(QStringLiteral("putNotice")).size() == 1; }));
    const QVariantMap sent = forumRequests(QStringLiteral("putNotice")).first().fields;
    EXPECT_EQ(sent.value("couponCode").toString(), QStringLiteral("YH8888"));
    // The date goes out without the two blanks of the field. No end was picked, so its placeholder
    // takes the place of the second date.
    EXPECT_EQ(sent.value("date").toString(),
              StringEncode::encodeString(QStringLiteral("2026年05月01日-请输入结束时间")));
    EXPECT_EQ(sent.value("description").toString(), StringEncode::encodeString(QStringLiteral("到店有礼")));
    EXPECT_EQ(uploads(), 0);
}

TEST_F(ComposerTest, TheGridPlacesFourToARowAndScrollsPastItsLimit)
{
    linkForum();
    // Five pictures and the tile fill two rows, and the height is 10 + 2 × (81 + 10) = 192, or 10
    // + 2 × (91 + 10) = 212 on the 5.5 screen. Nine pictures and the tile need three rows, 10 + 3
    // × (67 + 10) = 241, but the grid stops at 186 and scrolls.
    const struct
    {
        const char* screen;
        int pictures;
        int side;
        int height;
        bool scrolls;
    } cases[] = {
        {"4.7", 0, 0, 104, false},
        {"4.7", 5, 81, 192, false},
        {"3.5", 9, 67, 186, true},
        {"5.5", 5, 91, 212, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // The screen class is set before the composer is made, since the side of a cell depends on
        // it.
        ASSERT_TRUE(platform::Screen::setScreenClass(QString::fromLatin1(c.screen)));
        auto* composer = push(new MCTCPostViewController);
        if (c.pictures > 0)
            composer->SortingPictures(pictures(c.pictures));
        const QList<platform::ImageView*> cells = composer->gridCells();
        if (c.pictures == 0) {
            // The tile alone.
            ASSERT_EQ(cells.size(), 1);
            EXPECT_EQ(composer->container()->height(), c.height);
            continue;
        }
        ASSERT_EQ(cells.size(), c.pictures + 1);
        for (int i = 0; i < cells.size(); ++i) {
            // Cells are filled row by row with gaps of 10. With a side of 81, cell 5 is in column
            // 1 of row 1, at x = 10 + 91 = 101 and y = 101.
            const QRect expected(10 + (c.side + 10) * (i % 4), 10 + (c.side + 10) * (i / 4), c.side, c.side);
            EXPECT_EQ(cells[i]->geometry(), expected) << i;
        }
        EXPECT_EQ(composer->container()->height(), c.height);
        EXPECT_EQ(composer->container()->isScrollEnabled(), c.scrolls);
        driver.screenshot(QStringLiteral("composer-%1").arg(QString::fromLatin1(c.screen)));
    }
}

} // namespace
