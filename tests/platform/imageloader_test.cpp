/*
 * Checks image loading against the development server: caching in memory and on disk, failures,
 * reused or deleted targets, shared requests, decoding size and the pixel bound. Each test puts
 * pictures on the server, then loads them by callback or straight into a widget. The number of
 * upload requests received tells whether a cache or the network answered. Every test gets a loader
 * on a temporary folder of its own, so it starts with an empty disk cache.
 */
#include "net/ServerConfig.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "support/DevServerFixture.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using devserver::Endpoint;
using devserver::Reply;
using platform::ImageLoader;

namespace {

class ImageLoaderTest : public DevServerFixture
{
protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        // A fatal failure here keeps the test body from running, so no test uses a loader without
        // a folder.
        ASSERT_TRUE(m_cacheFolder.isValid());
        m_loader = std::make_unique<ImageLoader>(m_cacheFolder.path());
    }

    static QUrl imageUrl(const QString& relativePath) { return QUrl(ServerConfig::imageBaseUrl() + relativePath); }

    // Counts each image request since the server's record began, so tests compare it before and
    // after a load: an unchanged count means a cache answered.
    int imageRequests() { return server().receivedRequests(Endpoint::Upload).size(); }

    // Loads and waits; the pixmap, null on failure.
    QPixmap loadAndWait(ImageLoader& loader, const QUrl& url)
    {
        QObject context;
        // An empty optional means no answer yet, while one holding a null pixmap means the load
        // failed. A bare pixmap could not tell the two apart, and waiting for a failure would
        // never end early.
        std::optional<QPixmap> result;
        loader.load(url, &context, [&](const QPixmap& pixmap) { result = pixmap; });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        return result.value_or(QPixmap());
    }

    // No picture the tests serve is 7 × 5, so the size alone tells whether a target still shows
    // its placeholder.
    static QPixmap placeholder()
    {
        QPixmap pixmap(7, 5);
        pixmap.fill(Qt::magenta);
        return pixmap;
    }

    // PNG is lossless, so a test can compare a loaded pixel with exactly the colour given here.
    static QByteArray png(const QSize& size, const QColor& colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return encoded(image, "PNG");
    }

    static QByteArray encoded(const QImage& image, const char* format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    // Declared before the loader and so destroyed after it: the folder still exists while the
    // loader is torn down.
    QTemporaryDir m_cacheFolder;
    std::unique_ptr<ImageLoader> m_loader;
};

} // namespace

TEST_F(ImageLoaderTest, SecondLoadComesFromMemoryThenFromDisk)
{
    server().putImage(QStringLiteral("t/a.png"), png({40, 30}, Qt::red));
    const QUrl url = imageUrl(QStringLiteral("t/a.png"));

    const QPixmap first = loadAndWait(*m_loader, url);
    ASSERT_EQ(first.size(), QSize(40, 30));
    EXPECT_EQ(imageRequests(), 1);

    // A memory hit arrives before load() returns.
    QPixmap again;
    QObject context;
    m_loader->load(url, &context, [&](const QPixmap& pixmap) { again = pixmap; });
    EXPECT_EQ(again.size(), QSize(40, 30));
    EXPECT_EQ(imageRequests(), 1);

    // A fresh loader on the same folder, as after a restart, reads the disk cache.
    ImageLoader restarted(m_cacheFolder.path());
    const QPixmap fromDisk = loadAndWait(restarted, url);
    EXPECT_EQ(fromDisk.toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(imageRequests(), 1);

    // Both caches are emptied, because a copy left in either could answer the next load and leave
    // the count at 1.
    restarted.clearDiskCache();
    restarted.clearMemoryCache();
    loadAndWait(restarted, url);
    EXPECT_EQ(imageRequests(), 2);
}

TEST_F(ImageLoaderTest, FailuresKeepThePlaceholderAndAreNotCached)
{
    // Four ways to fail: a path never put on the server, bytes that are no image, a dropped
    // connection and a status 500. The last two have real pictures behind them, so only the reply
    // set below makes them fail.
    server().putImage(QStringLiteral("t/text.png"), "this is not a picture");
    server().putImage(QStringLiteral("t/dropped.png"), png({4, 4}, Qt::blue));
    server().putImage(QStringLiteral("t/broken.png"), png({4, 4}, Qt::blue));
    // setReply takes the full path on the server, while putImage takes the path below the image
    // folder.
    server().setReply(Endpoint::Upload, QStringLiteral("/carupload/client/t/dropped.png"), Reply::drop());
    server().setReply(Endpoint::Upload, QStringLiteral("/carupload/client/t/broken.png"), Reply::status(500));

    const QString failing[] = {QStringLiteral("t/missing.png"), QStringLiteral("t/text.png"),
                               QStringLiteral("t/dropped.png"), QStringLiteral("t/broken.png")};
    for (const QString& path : failing) {
        QLabel label;
        m_loader->setImage(&label, imageUrl(path), placeholder());
        EXPECT_EQ(label.pixmap().size(), QSize(7, 5)) << "placeholder shown at once: " << path.toStdString();
        const int before = imageRequests();
        EXPECT_TRUE(loadAndWait(*m_loader, imageUrl(path)).isNull()) << path.toStdString();
        EXPECT_GT(imageRequests(), before) << "a failure is asked again: " << path.toStdString();
        // By now a load of the same address has come back null, and the label must still show the
        // placeholder's magenta.
        EXPECT_EQ(label.pixmap().toImage().pixelColor(0, 0), QColor(Qt::magenta)) << path.toStdString();
    }

    // An address without a scheme cannot be fetched, yet the placeholder must appear all the same.
    QLabel invalid;
    m_loader->setImage(&invalid, QUrl(QStringLiteral("no scheme here")), placeholder());
    EXPECT_EQ(invalid.pixmap().size(), QSize(7, 5));
}

TEST_F(ImageLoaderTest, TargetsShowTheirLatestImageAndOutliveNothing)
{
    server().putImage(QStringLiteral("t/slow.png"), png({10, 10}, Qt::red));
    server().putImage(QStringLiteral("t/fast.png"), png({20, 20}, Qt::green));
    // The 300 ms delay makes the reply to the earlier request arrive after the reply to the later
    // one, which is the order that could put the wrong image in the label.
    server().setReply(Endpoint::Upload, QStringLiteral("/carupload/client/t/slow.png"), Reply::delay(300));

    // A reused row: the earlier, slower image must not replace the later one.
    QLabel label;
    m_loader->setImage(&label, imageUrl(QStringLiteral("t/slow.png")), placeholder());
    m_loader->setImage(&label, imageUrl(QStringLiteral("t/fast.png")), placeholder());
    ASSERT_TRUE(waitUntil([&] { return label.pixmap().size() == QSize(20, 20); }));
    // Seeing the fast image is not enough: the slow reply must also have had its chance to
    // overwrite it before the size is checked again.
    ASSERT_TRUE(waitForRequests(Endpoint::Upload, 2));
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(label.pixmap().size(), QSize(20, 20));

    // An image view draws its own picture, so it must be given the image, not a label pixmap.
    platform::ImageView imageView;
    m_loader->setImage(&imageView, imageUrl(QStringLiteral("t/fast.png")), placeholder());
    EXPECT_EQ(imageView.image().size(), QSize(20, 20)) << "memory hit shows at once";

    QPushButton button;
    m_loader->setButtonImage(&button, imageUrl(QStringLiteral("t/fast.png")), placeholder());
    EXPECT_FALSE(button.icon().isNull());
    EXPECT_EQ(button.icon().availableSizes().value(0), QSize(20, 20)) << "memory hit shows at once";

    // Targets gone before their reply: nothing is touched.
    m_loader->clearMemoryCache();
    m_loader->clearDiskCache();
    auto* goneLabel = new QLabel;
    auto* goneButton = new QPushButton;
    // With both caches empty and the reply held for 300 ms, these two loads are still waiting when
    // their targets are deleted below.
    m_loader->setImage(goneLabel, imageUrl(QStringLiteral("t/slow.png")));
    m_loader->setButtonImage(goneButton, imageUrl(QStringLiteral("t/slow.png")));
    delete goneLabel;
    delete goneButton;
    // Waiting for the same slow picture keeps the event loop running until its reply is in, so a
    // delivery to a deleted widget would happen within this test.
    EXPECT_FALSE(loadAndWait(*m_loader, imageUrl(QStringLiteral("t/slow.png"))).isNull());
}

TEST_F(ImageLoaderTest, OneRequestServesEveryoneWaitingForTheSameImage)
{
    server().putImage(QStringLiteral("t/shared.png"), png({12, 8}, Qt::yellow));
    // The delay holds the reply back so that all five loads overlap; each must still get its own
    // callback.
    server().setReply(Endpoint::Upload, QStringLiteral("/carupload/client/t/shared.png"), Reply::delay(100));
    QObject context;
    int delivered = 0;
    for (int i = 0; i < 5; ++i)
        m_loader->load(imageUrl(QStringLiteral("t/shared.png")), &context, [&](const QPixmap& pixmap) {
            if (pixmap.size() == QSize(12, 8))
                ++delivered;
        });
    ASSERT_TRUE(waitUntil([&] { return delivered == 5; }));
    EXPECT_EQ(imageRequests(), 1);
}

// A camera-sized picture shown in a small view is decoded at about the view's size, enough to cover
// it, and the one decoded picture serves a second view of the same size at once.
TEST_F(ImageLoaderTest, APictureIsDecodedAtTheSizeItIsShown)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 0, 3000);
    sky.setColorAt(0, QColor(120, 170, 220));
    sky.setColorAt(1, QColor(90, 90, 80));
    painter.fillRect(photo.rect(), sky);
    // Ends painting before the photo is encoded, so no painter is active on it while it is saved.
    painter.end();
    server().putImage(QStringLiteral("t/photo.jpg"), encoded(photo, "JPEG"));
    const QUrl url = imageUrl(QStringLiteral("t/photo.jpg"));

    platform::ImageView view;
    // The size is set before the image is asked for, since the decoding size follows from the
    // view's size.
    view.resize(100, 100);
    m_loader->setImage(&view, url, placeholder());
    // The view holds the 7 × 5 placeholder at first, so a change of size marks the arrival of the
    // picture.
    ASSERT_TRUE(waitUntil([&] { return view.image().size() != placeholder().size(); }));
    // Image pixels are divided by the screen's ratio to compare them with the view's own units. To
    // cover 100 × 100, a 4:3 picture needs a height of 100 and a width of about 133, so the height
    // is the tight side.
    const QSize shown = view.image().size() / view.devicePixelRatioF();
    EXPECT_GE(shown.height(), 100);
    EXPECT_LE(shown.height(), 110);
    EXPECT_NEAR(shown.width(), shown.height() * 4 / 3, 2);

    platform::ImageView another;
    another.resize(100, 100);
    m_loader->setImage(&another, url, placeholder());
    // Equal cache keys mean that both views share one pixel buffer, not merely two pictures that
    // look alike.
    EXPECT_EQ(another.image().cacheKey(), view.image().cacheKey()) << "a memory hit, and the same pixels";
    EXPECT_EQ(imageRequests(), 1);
}

// A picture whose header announces more pixels than the bound is refused, and fetched once however
// often its cell shows while the bound refuses it; the bound is a setting. The pictures the setting
// lets through are small, so that the test does not wait on a long decode.
TEST_F(ImageLoaderTest, APictureAnnouncingMorePixelsThanTheBoundIsRefused)
{
    // One bit a pixel keeps 30 million pixels under 4 MB in memory here, and a single value
    // throughout compresses to a small file.
    QImage huge(6000, 5000, QImage::Format_Mono);
    huge.fill(0);
    server().putImage(QStringLiteral("t/huge.png"), encoded(huge, "PNG"));
    for (int shown = 0; shown < 3; ++shown)
        EXPECT_TRUE(loadAndWait(*m_loader, imageUrl(QStringLiteral("t/huge.png"))).isNull())
            << "30 megapixels against the default bound";
    EXPECT_EQ(imageRequests(), 1) << "a refused picture is fetched once";

    // 2000 × 1500 is 3 million pixels, which falls between the two bounds set below: refused at 2
    // million, let through at 4 million.
    QImage photo(2000, 1500, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    server().putImage(QStringLiteral("t/photo.png"), encoded(photo, "PNG"));
    const QUrl url = imageUrl(QStringLiteral("t/photo.png"));
    // The setter is static, so the bound holds for the loaders of the whole process and not for
    // one of them.
    ImageLoader::setMaxImagePixels(2 * 1000 * 1000);
    EXPECT_TRUE(loadAndWait(*m_loader, url).isNull()) << "3 megapixels against a bound of 2";

    ImageLoader::setMaxImagePixels(4 * 1000 * 1000);
    // Emptied so that the load under the new bound starts afresh and not from anything the refused
    // load left on disk.
    m_loader->clearDiskCache();
    const QPixmap allowed = loadAndWait(*m_loader, url);
    EXPECT_FALSE(allowed.isNull());
    EXPECT_LT(allowed.width(), 2000) << "decoded at the screen's size, not its own";
}
