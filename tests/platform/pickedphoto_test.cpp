/*
 * Checks photos picked from a file, from bytes or from memory: their announced size, scaled and
 * full decoding, and the limit on pixels. The fixture encodes one large JPEG and can add an
 * orientation tag to a copy, so the same pixels serve as an upright and a turned picture. One test
 * compares sizes and colour over a table of sources, the other lowers the limit and filters a
 * mixed list.
 */
#include "platform/ImageLoader.h"
#include "platform/PickedPhoto.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::ImageLoader;
using platform::PickedPhoto;

namespace {

// JPEG keeps a plain colour within a step or two.
bool nearlyDarkCyan(const QColor& colour)
{
    const QColor want(Qt::darkCyan);
    return qAbs(colour.red() - want.red()) <= 4 && qAbs(colour.green() - want.green()) <= 4
        && qAbs(colour.blue() - want.blue()) <= 4;
}

// A camera's JPEG of 4000 × 3000, and the same bytes with an Exif orientation that shows it turned a
// quarter (3000 × 4000).
class PickedPhotoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QImage picture(4000, 3000, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QBuffer buffer(&m_jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "JPEG", 80));
    }

    // The limit is static and outlives a test, so the default is put back; otherwise the lowered
    // value would also refuse the 12 million pixels of the fixture's picture in other tests.
    void TearDown() override { ImageLoader::setMaxImagePixels(ImageLoader::kDefaultMaxImagePixels); }

    QString file(const QString& name, const QByteArray& bytes) const
    {
        const QString path = QDir(m_folder.path()).filePath(name);
        // The file is closed when this object goes out of scope, so its bytes are written out
        // before the caller opens the path.
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // The JPEG with an Exif segment after its start marker whose orientation (6) turns it clockwise.
    QByteArray turnedAQuarter() const
    {
        // The lengths are given explicitly because the literals contain zero bytes, at which a
        // plain C string would end.
        QByteArray exif("Exif\0\0", 6);
        exif += QByteArray("MM\0\x2a\0\0\0\x08", 8); // big-endian TIFF header, first directory at 8
        exif += QByteArray("\0\x01", 2); // one entry
        exif += QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12); // orientation, one short: 6
        exif += QByteArray("\0\0\0\0", 4); // no further directory
        // The segment length counts its own two bytes but not the marker before it. The block
        // above has 6 + 8 + 2 + 12 + 4 = 32 bytes, so 34 is written, high byte first.
        const qsizetype length = exif.size() + 2;
        QByteArray segment("\xff\xe1", 2);
        segment += char(length >> 8);
        segment += char(length & 0xff);
        // The first two bytes are the JPEG's start marker, which must stay in front; the new
        // segment follows it directly.
        return m_jpeg.left(2) + segment + exif + m_jpeg.mid(2);
    }

    QTemporaryDir m_folder;
    QByteArray m_jpeg;
};

TEST_F(PickedPhotoTest, ReadsTheHeaderWhenPickedAndDecodesOnlyWhatIsAskedAtTheSizeAsked)
{
    // The larger of the two ratios sets the scale, so the view is covered. For 160 × 160 the
    // ratios are 0.04 and 0.053, which gives 213.3 × 160, rounded up to 214. A view 8000 wide
    // would need a factor of 2, but the picture is never enlarged and stays at 4000 × 3000.
    const struct
    {
        const char* name;
        PickedPhoto photo;
        QSize size;
        QSize cover; // the view's pixels
        QSize scaled;
    } cases[] = {
        {"a file", PickedPhoto::fromFile(file("a.jpg", m_jpeg)), {4000, 3000}, {160, 160}, {214, 160}},
        {"a shot's bytes", PickedPhoto::fromData(m_jpeg), {4000, 3000}, {300, 100}, {300, 225}},
        // The scaled decode is asked of the picture as stored: turned, it still covers the view.
        {"a turned file", PickedPhoto::fromFile(file("t.jpg", turnedAQuarter())), {3000, 4000}, {300, 100}, {300, 400}},
        {"a view larger than the picture", PickedPhoto::fromData(m_jpeg), {4000, 3000}, {8000, 10}, {4000, 3000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.photo.isNull());
        EXPECT_FALSE(c.photo.isTooLarge());
        EXPECT_EQ(c.photo.size(), c.size);
        const QImage scaled = c.photo.scaledToCover(c.cover);
        EXPECT_EQ(scaled.size(), c.scaled);
        EXPECT_TRUE(nearlyDarkCyan(scaled.pixelColor(scaled.rect().center())));
        // Asking for the scaled picture first must not reduce what a full decode returns.
        EXPECT_EQ(c.photo.image().size(), c.size);
    }
}

TEST_F(PickedPhotoTest, APictureAnnouncingMorePixelsThanTheBoundIsRefusedUndecodedAndAnUnreadableOneSkipped)
{
    // The picture has 12 million pixels and so exceeds this limit. Its size can still be reported,
    // while both ways of decoding give a null image.
    ImageLoader::setMaxImagePixels(10'000'000);
    const PickedPhoto large = PickedPhoto::fromFile(file("large.jpg", m_jpeg));
    // The name says JPEG but the content is plain text. Such a photo is null and does not count as
    // too large.
    const PickedPhoto unreadable = PickedPhoto::fromFile(file("notes.jpg", "no picture"));
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::red);
    const PickedPhoto inMemory = PickedPhoto::fromImage(small);

    EXPECT_TRUE(large.isTooLarge());
    EXPECT_EQ(large.size(), QSize(4000, 3000));
    EXPECT_TRUE(large.image().isNull());
    EXPECT_TRUE(large.scaledToCover(QSize(100, 100)).isNull());
    EXPECT_TRUE(unreadable.isNull());
    EXPECT_FALSE(unreadable.isTooLarge());

    QString tip;
    QList<PickedPhoto> usable = PickedPhoto::withinBound({large, unreadable, inMemory}, &tip);
    ASSERT_EQ(usable.size(), 1);
    EXPECT_EQ(usable.first().image(), small);
    EXPECT_EQ(tip, QStringLiteral("照片超过1000万像素，无法使用"));
    // The same tip variable is passed again: with no oversized photo in the list, the earlier
    // message has to be cleared. The unreadable photo is dropped without a message.
    usable = PickedPhoto::withinBound({unreadable, inMemory}, &tip);
    EXPECT_EQ(usable.size(), 1);
    EXPECT_TRUE(tip.isEmpty());
}

} // namespace
