/*
 * Drives the photo screen from empty slots to the records list. Pictures come from the camera or
 * the album, pass the cropper into a slot, go up one request each, and their stored paths are
 * attached to the order by request 30104. A slot's number decides its field: 0 is left45, 1
 * center, 3 top, 4 driverLic, 5 lic1 and 6 lic2. After a failure the screen keeps the paths
 * already stored, so the tests count uploads as well as reading back the colours behind the paths.
 */
#include "SellScreens.h"
#include "platform/AlbumPicker.h"
#include "platform/Button.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "sell/MCCarUploadPhotoViewController.h"
#include "sell/MCSaleCarListViewController.h"
#include "sell/MCSalePhotoView.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>

using devserver::Endpoint;
using devserver::Reply;

namespace {

class SellPhotosTest : public SellScreens
{
protected:
    MCCarUploadPhotoViewController* openPhotos()
    {
        auto* screen = new MCCarUploadPhotoViewController;
        // The order has to exist on the server first, because the screen attaches photos to an
        // order and does not create one.
        order = unfinishedOrder();
        screen->setOrderGUID(order);
        m_screen = open(screen);
        // Drops the requests made while setting up, so the counts in the tests start at zero.
        server().clearReceived();
        return screen;
    }

    QWidget* slot(int k) const { return m_screen->salePhotoView()->slotView(k); }

    // The slot, scrolled into view.
    QWidget* shownSlot(int k) const
    {
        // A slot's own position is relative to its parent, so it is mapped to the photo view
        // before scrolling. The 80 added below keeps it clear of the bottom of the screen.
        if (auto* scroll = driver.find<platform::ScrollView>())
            scroll->scrollRectToVisible(
                QRectF(slot(k)->mapTo(m_screen->salePhotoView(), QPoint()), slot(k)->size()).adjusted(0, 0, 0, 80),
                false);
        return slot(k);
    }

    void fillSlot(int k, const QColor& colour) { takePhoto(shownSlot(k), colour); }

    platform::Button* submitButton() const { return m_screen->bottomButtonView()->confirmButton(); }

    // The slot, "选照片", the name typed into the album, "完成".
    bool pickFromAlbum(QWidget* slot, const QString& file)
    {
        // The steps depend on each other: the choice has to appear before it is tapped, and the
        // dialog has to open before its field can be found. The first step that fails ends the
        // chain with false.
        if (!driver.tap(slot) || !waitForText(QStringLiteral("选照片")) || !driver.tapText(QStringLiteral("选照片"))
            || !TestDriver::waitUntil([this] { return driver.find<QFileDialog>() != nullptr; }))
            return false;
        // "fileNameEdit" is the name Qt gives the field in its own file dialog, so this does not
        // work with a native one.
        auto* name = driver.find<QFileDialog>()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return false;
        // Quoted, as the album writes a name picked in its list, so that no completion list opens over it.
        driver.type(name, QLatin1Char('"') + file + QLatin1Char('"'));
        // Returns once the dialog is gone, so callers can look at once for the tip or wait for the
        // cropper.
        return driver.tapText(QStringLiteral("完成"))
            && TestDriver::waitUntil([this] { return driver.find<QFileDialog>() == nullptr; });
    }

    // Posts only: the records screen reached afterwards fetches the stored pictures from the same server.
    int uploads()
    {
        const auto requests = server().receivedRequests(Endpoint::Upload);
        return int(std::count_if(requests.cbegin(), requests.cend(), [](const auto& r) { return r.method == "POST"; }));
    }

    // The records screen opens after the uploads and the attachment have both succeeded, so
    // reaching it means the whole submission is over.
    bool reachedRecords(int timeoutMs = 8000)
    {
        return waitForTop([](auto* top) { return qobject_cast<MCSaleCarListViewController*>(top) != nullptr; },
                          timeoutMs);
    }

    QColor storedColour(const QString& path)
    {
        // The middle pixel lies away from the edges, where scaling or cropping could blend the
        // colour.
        const QImage image = QImage::fromData(server().image(path));
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    }

    QString order;
    MCCarUploadPhotoViewController* m_screen = nullptr;
};

TEST_F(SellPhotosTest, APhotoFromTheCameraIsCroppedToItsSlot)
{
    openPhotos();
    cameraShoots(Qt::red, QSize(4000, 3000));
    ASSERT_TRUE(driver.tap(slot(2)));
    ASSERT_TRUE(waitForText(QStringLiteral("拍照")));
    auto* sheet = driver.find<platform::ActionSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), QStringLiteral("上传头像"));
    EXPECT_NE(driver.findText(QStringLiteral("选照片")), nullptr);
    ASSERT_TRUE(driver.tapText(QStringLiteral("拍照")));
    ASSERT_TRUE(waitForText(QStringLiteral("选取")));
    // The 4000 by 3000 shot is divided by 8, because 3000 / 8 = 375 is the screen's width; the
    // longer side becomes 500.
    auto* cropper = qobject_cast<platform::ImageCropper*>(m_screen->presentedViewController());
    ASSERT_NE(cropper, nullptr);
    // Scaled down before the cropper: the shorter side becomes the screen's width.
    EXPECT_EQ(cropper->image().size(), QSize(500, 375));
    // The frame is as wide as the screen and 375 / 1.412, about 265.6, high.
    EXPECT_EQ(cropper->cropFrame(), QRectF(0, 100, 375, 375 / 1.412));
    EXPECT_EQ(cropper->limitScaleRatio(), 3);

    // A cancelled crop leaves the slot as it was.
    ASSERT_TRUE(driver.tapText(QStringLiteral("取消")));
    TestDriver::processEvents();
    EXPECT_TRUE(m_screen->photo(2).isNull());

    fillSlot(2, Qt::red);
    const QImage photo = m_screen->photo(2);
    ASSERT_FALSE(photo.isNull());
    // Whole pixels cannot meet 1.412 exactly, hence the tolerance: 500 by 354, for example, gives
    // about 1.4124.
    EXPECT_NEAR(double(photo.width()) / photo.height(), 1.412, 0.02);
    EXPECT_EQ(photo.pixelColor(photo.width() / 2, photo.height() / 2), QColor(Qt::red));
    // The slot must show the photo too, not just keep it for the upload.
    EXPECT_EQ(m_screen->salePhotoView()->slotView(2)->image().toImage().pixelColor(QPoint(60, 40)), QColor(Qt::red));
    EXPECT_TRUE(m_screen->photo(0).isNull());
}

// A photo from the album larger than the cropper works with comes to it at the cropper's size; the slot
// keeps the crop, which is what goes up. One whose header announces more pixels than the bound is
// refused with a tip, as the image loader refuses such a picture.
TEST_F(SellPhotosTest, AnAlbumPhotoComesDownToTheCroppersSizeAndOneTooLargeIsRefused)
{
    // Twelve million pixels: above the bound of ten million set below, within the default one.
    QImage large(4000, 3000, QImage::Format_RGB32);
    large.fill(Qt::green);
    ASSERT_TRUE(large.save(m_pictures.filePath(QStringLiteral("large.jpg")), "JPEG", 90));
    platform::AlbumPicker::setStartDirectory(m_pictures.path());
    // The bound and the start directory are static and would carry over into later tests. The
    // guard puts them back even when a failed assertion leaves the test early.
    const auto restore = qScopeGuard([] {
        platform::ImageLoader::setMaxImagePixels(platform::ImageLoader::kDefaultMaxImagePixels);
        platform::AlbumPicker::setStartDirectory(QString());
    });
    openPhotos();

    platform::ImageLoader::setMaxImagePixels(10'000'000);
    ASSERT_TRUE(pickFromAlbum(shownSlot(1), QStringLiteral("large.jpg")));
    EXPECT_EQ(alertMessage(), QStringLiteral("照片超过1000万像素，无法使用"));
    // The refusal comes before the cropper, so nothing is presented.
    EXPECT_EQ(m_screen->presentedViewController(), nullptr);
    dismissTip();

    // The same file is accepted under the default bound, which shows that its size alone caused
    // the refusal.
    platform::ImageLoader::setMaxImagePixels(platform::ImageLoader::kDefaultMaxImagePixels);
    ASSERT_TRUE(pickFromAlbum(shownSlot(1), QStringLiteral("large.jpg")));
    ASSERT_TRUE(waitForText(QStringLiteral("选取")));
    auto* cropper = qobject_cast<platform::ImageCropper*>(m_screen->presentedViewController());
    ASSERT_NE(cropper, nullptr);
    EXPECT_EQ(cropper->image().size(), QSize(500, 375));
    ASSERT_TRUE(driver.tapText(QStringLiteral("选取")));
    TestDriver::processEvents();
    const QImage photo = m_screen->photo(1);
    // The crop spans the full width of 500, and 500 / 1.412 is about 354.1, so 354 rows remain.
    EXPECT_EQ(photo.size(), QSize(500, 354));

    ASSERT_TRUE(driver.tap(submitButton()));
    ASSERT_TRUE(reachedRecords());
    const QImage stored = QImage::fromData(
        server().image(sent(QStringLiteral("30104")).first().fields.value("center").toString()));
    EXPECT_EQ(stored.size(), photo.size());
    const QColor middle = stored.pixelColor(stored.rect().center());
    // The source is a JPEG, so pure green may come back slightly off. The differences of the three
    // channels are added up: (1, 254, 0) would count as 2.
    EXPECT_LE(qAbs(middle.green() - 255) + middle.red() + middle.blue(), 8) << middle.name().toStdString();
}

TEST_F(SellPhotosTest, LargePhotosComeDownToTheScreensWidth)
{
    // The shorter side decides. At 300 or exactly 375 the picture stays as it is, even when it is
    // 900 high; 3000 is divided by 8 to reach 375, in either orientation.
    const struct
    {
        QSize in;
        QSize out;
    } table[] = {
        {{300, 900}, {300, 900}}, {{4000, 3000}, {500, 375}}, {{3000, 4000}, {375, 500}}, {{375, 375}, {375, 375}}};
    for (const auto& row : table) {
        QImage image(row.in, QImage::Format_RGB32);
        image.fill(Qt::blue);
        EXPECT_EQ(MCCarUploadPhotoViewController::imageByScalingToMaxSize(image).size(), row.out) << row.in.width();
    }
}

TEST_F(SellPhotosTest, ThePhotosGoUpAndAttachToTheOrderThenTheRecordsOpen)
{
    openPhotos();
    ASSERT_TRUE(driver.tap(submitButton()));
    EXPECT_EQ(alertMessage(), QStringLiteral("请选择照片"));
    dismissTip();
    // The tap without photos ends at the tip and sends nothing.
    EXPECT_EQ(uploads(), 0);

    // The two slots lie apart, so the second path belongs to slot 5 and not to slot 1. A path
    // placed by its position in the batch would end up in the wrong field.
    fillSlot(0, Qt::red);
    fillSlot(5, Qt::blue);
    driver.screenshot(QStringLiteral("sell-photos-375"));
    // The delay holds the uploads open long enough to look at the disabled button and the overlay,
    // and to tap a second time.
    server().setReply(Endpoint::Upload, QStringLiteral("*"), Reply::delay(200));
    ASSERT_TRUE(driver.tap(submitButton()));
    EXPECT_TRUE(m_screen->isSubmitting());
    EXPECT_FALSE(submitButton()->isEnabled());
    auto* hud = driver.find<platform::ProgressHUD>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->mode(), platform::ProgressHUD::Mode::Determinate);
    EXPECT_EQ(hud->labelText(), QStringLiteral("正在上传图片..."));
    // A second tap while it runs sends nothing more.
    driver.tap(submitButton());

    // The spy is attached before the event loop runs on, so it sees the progress from here. It
    // keeps what it recorded even after the overlay is gone.
    QSignalSpy progress(hud, &platform::ProgressHUD::progressChanged);
    ASSERT_TRUE(reachedRecords());
    // Two photos: steps of 0.04 up to 1.
    ASSERT_GE(progress.size(), 2);
    // Steps are compared as differences, with a small tolerance for float rounding. From 0 it
    // takes 25 steps of 0.04 to reach 1.
    for (qsizetype i = 1; i < progress.size(); ++i)
        EXPECT_NEAR(progress.at(i).at(0).toFloat() - progress.at(i - 1).at(0).toFloat(), 0.04, 1e-4) << i;
    // Adding 0.04 again and again need not land on exactly 1, so a last value slightly above it
    // passes.
    EXPECT_GE(progress.last().at(0).toFloat(), 1.0f);
    EXPECT_EQ(uploads(), 2);
    const QList<devserver::ReceivedRequest> attach = sent(QStringLiteral("30104"));
    // Had the second tap started another submission, there would be more than two uploads or a
    // second attachment here.
    ASSERT_EQ(attach.size(), 1);
    const QVariantMap fields = attach.first().fields;
    EXPECT_EQ(fields.value("saleGUID").toString(), order);
    EXPECT_EQ(storedColour(fields.value("left45").toString()), QColor(Qt::red));
    EXPECT_EQ(storedColour(fields.value("lic1").toString()), QColor(Qt::blue));
    // An empty slot reads as an empty text, which holds whether the field was sent empty or left
    // out.
    for (const char* empty : {"center", "right45", "top", "driverLic", "lic2", "lic3"})
        EXPECT_EQ(fields.value(QString::fromLatin1(empty)).toString(), QString()) << empty;
}

TEST_F(SellPhotosTest, AFailedUploadSaysSoAndTheNextTrySendsOnlyWhatWasNotStored)
{
    openPhotos();
    fillSlot(0, Qt::red);
    fillSlot(1, Qt::green);
    fillSlot(4, Qt::blue);
    int n = 0;
    server().setReply(Endpoint::Upload, QStringLiteral("*"), Reply::delay(0));
    QObject context;
    // The signal sets the reply for the request that follows: the error after the first one,
    // success after the others. So the second upload is the one that fails.
    QObject::connect(&server(), &devserver::DevServer::requestReceived, &context,
                     [this, &n](const devserver::ReceivedRequest& request) {
                         if (request.endpoint == Endpoint::Upload && ++n == 1)
                             server().setReply(Endpoint::Upload, QStringLiteral("*"), Reply::raw("error: disk full"));
                         else if (request.endpoint == Endpoint::Upload)
                             server().setReply(Endpoint::Upload, QStringLiteral("*"), Reply::delay(0));
                     });
    ASSERT_TRUE(driver.tap(submitButton()));
    ASSERT_TRUE(TestDriver::waitUntil([this] { return overlayText() == QStringLiteral("图片上传失败"); }, 8000));
    EXPECT_FALSE(m_screen->isSubmitting());
    EXPECT_TRUE(submitButton()->isEnabled());
    // With a photo missing, nothing may be attached to the order yet.
    EXPECT_TRUE(sent(QStringLiteral("30104")).isEmpty());
    // The third photo still went up after the second had failed; a failure does not cut the batch
    // short.
    EXPECT_EQ(uploads(), 3);
    QObject::disconnect(&server(), nullptr, &context, nullptr);
    // The failure overlay takes the taps under it while it shows.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return driver.find<platform::ProgressHUD>() == nullptr; }));

    ASSERT_TRUE(driver.tap(submitButton()));
    ASSERT_TRUE(reachedRecords());
    EXPECT_EQ(uploads(), 4) << "only the photo that failed goes up again";
    const QVariantMap fields = sent(QStringLiteral("30104")).first().fields;
    // The new path has to fall into the gap between the two that were kept, so all three colours
    // are checked against their slots.
    EXPECT_EQ(storedColour(fields.value("left45").toString()), QColor(Qt::red));
    EXPECT_EQ(storedColour(fields.value("center").toString()), QColor(Qt::green));
    EXPECT_EQ(storedColour(fields.value("driverLic").toString()), QColor(Qt::blue));
}

TEST_F(SellPhotosTest, AFailedAttachmentSaysSoAndIsSentAgainWithoutNewUploads)
{
    openPhotos();
    fillSlot(3, Qt::yellow);
    // The upload succeeds and the attachment fails, which leaves the photo stored but not yet part
    // of the order.
    server().setReply(Endpoint::Main, QStringLiteral("30104"), Reply::result(QStringLiteral("100002")));
    ASSERT_TRUE(driver.tap(submitButton()));
    ASSERT_TRUE(TestDriver::waitUntil([this] { return overlayText() == QStringLiteral("服务器异常"); }, 8000));
    EXPECT_TRUE(submitButton()->isEnabled());
    EXPECT_EQ(uploads(), 1);

    // A photo replaced in the meantime goes up; the one stored does not.
    // The failure overlay takes the taps under it while it shows.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return driver.find<platform::ProgressHUD>() == nullptr; }));
    server().clearReplies();
    // A new photo in the slot makes the path stored for the old one useless, so one more upload is
    // due: two in all.
    fillSlot(3, Qt::cyan);
    ASSERT_TRUE(driver.tap(submitButton()));
    ASSERT_TRUE(reachedRecords());
    EXPECT_EQ(uploads(), 2);
    ASSERT_EQ(sent(QStringLiteral("30104")).size(), 2);
    // The second attachment must carry the path of the cyan photo; the yellow one is still on the
    // server and would be found under the old path.
    EXPECT_EQ(storedColour(sent(QStringLiteral("30104")).last().fields.value("top").toString()), QColor(Qt::cyan));
    auto* records = qobject_cast<MCSaleCarListViewController*>(homeTop());
    // The records screen fetches its rows after it opens, so the single record has to be waited
    // for.
    ASSERT_TRUE(TestDriver::waitUntil([records] { return records->dataArray().size() == 1; }));
}

// While the photos go up, the slots keep what was sent: a tap on a slot, filled or empty, opens
// nothing, and 30104 carries the stored path of every photo.
TEST_F(SellPhotosTest, TheSlotsCannotChangeWhileThePhotosGoUp)
{
    const struct
    {
        const char* name;
        int slot;
    } cases[] = {{"a photo sent", 3}, {"an empty slot", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openPhotos();
        fillSlot(0, Qt::red);
        fillSlot(3, Qt::green);
        // Longer than the 300 ms during which the test watches for the choice of a new photo, so
        // the uploads are still under way when the slot is tapped.
        server().setReply(Endpoint::Upload, QStringLiteral("*"), Reply::delay(400));
        ASSERT_TRUE(driver.tap(submitButton()));
        ASSERT_TRUE(m_screen->isSubmitting());

        // The camera is ready with a colour no slot holds, so a photo that slipped in would show
        // up in the fields checked below.
        cameraShoots(Qt::cyan);
        ASSERT_TRUE(driver.tap(shownSlot(c.slot)));
        EXPECT_FALSE(waitForText(QStringLiteral("拍照"), 300)) << "no choice of a new photo";
        ASSERT_TRUE(reachedRecords());
        ASSERT_EQ(sent(QStringLiteral("30104")).size(), 1);
        const QVariantMap fields = sent(QStringLiteral("30104")).first().fields;
        EXPECT_EQ(storedColour(fields.value("left45").toString()), QColor(Qt::red));
        EXPECT_EQ(storedColour(fields.value("top").toString()), QColor(Qt::green));
        // In the second case this is the slot that was tapped; it must have stayed empty.
        EXPECT_EQ(fields.value("lic2").toString(), QString());
        EXPECT_EQ(uploads(), 2);
        // The next case starts over with its own screen and order, so the delayed reply and this
        // case's application objects are cleared away here, the delegate before the application.
        server().clearReplies();
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }
}

TEST_F(SellPhotosTest, BackAsksThenReturnsToTheRoot)
{
    openPhotos();
    ASSERT_TRUE(driver.tap(backButton()));
    EXPECT_EQ(alertMessage(), QStringLiteral("是否放弃上传图片？"));
    ASSERT_TRUE(driver.tapText(QStringLiteral("取消")));
    // Cancelling keeps the screen on top, so the next tap on the back button asks again.
    EXPECT_EQ(homeTop(), m_screen);
    ASSERT_TRUE(driver.tap(backButton()));
    ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
    TestDriver::processEvents();
    // One controller left means the way back led to the root of the stack.
    EXPECT_EQ(homeNav()->viewControllers().size(), 1);
}

} // namespace
