#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>

namespace platform {

// A photo picked from the album or shot with the camera, kept as its file or as the camera's encoded
// bytes rather than decoded: a whole picture costs four bytes a pixel (48 MB at twelve megapixels), so
// a screen holding several decodes only what it shows, at the size it shows it, and each whole
// picture when it needs it (an upload, one photo at a time). A picture the app already holds in
// memory is kept as it is. Copies share the photo and its latest scaled decode.
class PickedPhoto
{
public:
    PickedPhoto() = default;
    static PickedPhoto fromFile(const QString& path);
    static PickedPhoto fromData(const QByteArray& encoded);
    static PickedPhoto fromImage(const QImage& image);

    // No picture: none given, or no readable picture header.
    bool isNull() const;
    // The size the picture shows at, its orientation applied, as its header announces it.
    QSize size() const;
    // Whether the header announces more pixels than ImageLoader::maxImagePixels(): such a photo is
    // refused as the image loader refuses such a picture, and never decoded.
    bool isTooLarge() const;
    // The file the photo was picked as; empty for a shot or a picture in memory.
    QString filePath() const;

    // The whole picture, decoded now and not kept; null for a null or too large photo.
    QImage image() const;
    // The picture decoded at no more than a size that covers pixelSize (at its own size when that is
    // not larger); the latest such decode is kept for the next call with the same size.
    QImage scaledToCover(const QSize& pixelSize) const;

    // What the user is told of photos refused for their size.
    static QString tooLargeTip();
    // The photos that can be used, in order: none null, none too large. tip becomes tooLargeTip()
    // when some were refused for their size, else empty.
    static QList<PickedPhoto> withinBound(const QList<PickedPhoto>& photos, QString* tip);

private:
    struct Source;
    std::shared_ptr<Source> d;
};

} // namespace platform
