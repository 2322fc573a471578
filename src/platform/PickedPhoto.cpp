/*
 * Keeps a photo as a file path, encoded bytes or a decoded image inside a shared Source, and
 * decodes it on demand. The factories fill the Source and, for encoded input, read its header, so
 * null, size and bound checks need no decode. image() and scaledToCover() make those checks first,
 * then hand back the held image or decode through withReader(). The latest scaled result is
 * written to the Source that copies share, so copies must not be scaled from two threads at once.
 */
#include "platform/PickedPhoto.h"

#include "platform/ImageLoader.h"

#include <QBuffer>
#include <QImageReader>

namespace platform {

struct PickedPhoto::Source
{
    QString path;
    QByteArray bytes;
    QImage image; // a picture handed over in memory
    QSize announced; // from the header, as stored
    QSize size; // as shown, its orientation applied
    // The size asked for, which is the cache key; scaled itself may have other dimensions.
    QSize scaledFor;
    QImage scaled;

    // Runs read on a reader of the file or the bytes, the orientation to be applied.
    template <typename Read>
    auto withReader(Read read) const
    {
        // Declared before the reader so that it is destroyed after it: the reader keeps a pointer
        // to this device.
        QBuffer buffer;
        QImageReader reader;
        if (!path.isEmpty()) {
            reader.setFileName(path);
        } else {
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            reader.setDevice(&buffer);
        }
        reader.setAutoTransform(true);
        return read(reader);
    }

    void readHeader()
    {
        withReader([this](QImageReader& reader) {
            const QSize header = reader.size();
            if (!header.isValid() || header.isEmpty())
                return;
            announced = header;
            // The Rotate90 flag is also part of the 270-degree turn. A 4000x3000 header with
            // either turn gives size 3000x4000, while announced stays 4000x3000.
            size = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? header.transposed()
                                                                                             : header;
        });
    }
};

PickedPhoto PickedPhoto::fromFile(const QString& path)
{
    PickedPhoto photo;
    photo.d = std::make_shared<Source>();
    photo.d->path = path;
    photo.d->readHeader();
    return photo;
}

PickedPhoto PickedPhoto::fromData(const QByteArray& encoded)
{
    PickedPhoto photo;
    photo.d = std::make_shared<Source>();
    photo.d->bytes = encoded;
    photo.d->readHeader();
    return photo;
}

PickedPhoto PickedPhoto::fromImage(const QImage& image)
{
    PickedPhoto photo;
    photo.d = std::make_shared<Source>();
    photo.d->image = image;
    photo.d->announced = image.size();
    photo.d->size = image.size();
    return photo;
}

bool PickedPhoto::isNull() const
{
    return !d || d->size.isEmpty();
}

QSize PickedPhoto::size() const
{
    return d ? d->size : QSize();
}

bool PickedPhoto::isTooLarge() const
{
    // A picture in memory was decoded already: nothing more to refuse.
    return d && d->image.isNull() && ImageLoader::exceedsPixelBound(d->announced);
}

QString PickedPhoto::filePath() const
{
    return d ? d->path : QString();
}

QImage PickedPhoto::image() const
{
    if (isNull() || isTooLarge())
        return {};
    if (!d->image.isNull())
        return d->image;
    return d->withReader([](QImageReader& reader) { return reader.read(); });
}

QImage PickedPhoto::scaledToCover(const QSize& pixelSize) const
{
    if (isNull() || isTooLarge() || pixelSize.isEmpty())
        return {};
    if (d->scaledFor == pixelSize && !d->scaled.isNull())
        return d->scaled;
    QImage scaled;
    if (!d->image.isNull()) {
        const QImage& image = d->image;
        // Never enlarges: an 800x100 image asked to cover 200x150 comes back as it is, while
        // 800x600 asked to cover 200x200 becomes about 267x200.
        scaled = image.width() <= pixelSize.width() || image.height() <= pixelSize.height()
            ? image
            : image.scaled(pixelSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    } else {
        scaled = d->withReader(
            [&](QImageReader& reader) { return ImageLoader::readCovering(reader, d->announced, pixelSize, nullptr); });
    }
    // A failed decode is stored too, but the check above wants a non-null image, so the next call
    // tries again.
    d->scaledFor = pixelSize;
    d->scaled = scaled;
    return scaled;
}

QString PickedPhoto::tooLargeTip()
{
    return QStringLiteral("照片超过%1万像素，无法使用").arg(ImageLoader::maxImagePixels() / 10000);
}

QList<PickedPhoto> PickedPhoto::withinBound(const QList<PickedPhoto>& photos, QString* tip)
{
    QList<PickedPhoto> usable;
    bool refused = false;
    for (const PickedPhoto& photo : photos) {
        // Null photos are dropped without setting the tip.
        if (photo.isTooLarge())
            refused = true;
        else if (!photo.isNull())
            usable.append(photo);
    }
    if (tip)
        *tip = refused ? tooLargeTip() : QString();
    return usable;
}

} // namespace platform
