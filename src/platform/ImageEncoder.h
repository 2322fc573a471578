#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

#include <functional>

class QObject;

namespace platform {

// Encodes pictures for an upload off the window's thread, so the window keeps drawing (a busy
// overlay's progress included) while a picture of many megapixels is decoded and encoded. The
// pictures of every send go one after another on one thread of their own, each begun once the one
// before has come back: only one picture is ever decoded whole for an upload, however many a send
// holds. Each result comes back on the main thread, in order, to a block tied to its context: once
// the context is gone nothing more of its send is encoded or delivered.
class ImageEncoder
{
public:
    // Makes the picture to encode; runs on the encoding thread, so it may decode a whole file there.
    using Picture = std::function<QImage()>;
    // The index-th picture's encoded bytes; empty when there was no picture to encode.
    using Encoded = std::function<void(qsizetype index, const QByteArray& bytes)>;

    // format as Qt's image writers name it ("JPEG", "PNG"); quality from 0 to 100, or -1 for the
    // format's own. A null context ties the send to the application.
    static void encode(QList<Picture> pictures, const QByteArray& format, int quality, QObject* context,
                       Encoded encoded);
    // Pictures already made.
    static QList<Picture> picturesOf(const QList<QImage>& images);
    // Encodes on the calling thread.
    static QByteArray encoded(const QImage& image, const QByteArray& format, int quality = -1);
};

} // namespace platform
