#include "platform/ImageEncoder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QImageWriter>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace platform {

namespace {

// One thread for every send: a whole picture of twelve megapixels alone takes 48 MB.
QThreadPool* encoders()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
    }
    return pool;
}

struct Send
{
    QList<ImageEncoder::Picture> pictures;
    QByteArray format;
    int quality = -1;
    ImageEncoder::Encoded encoded;
};

void encodeFrom(const std::shared_ptr<Send>& send, qsizetype index, QObject* context)
{
    if (index >= send->pictures.size())
        return;
    // The result reaches the block through the context: a context that is gone hears of nothing and
    // starts no more. The watcher is nobody's child, so the block may end its context.
    auto* watcher = new QFutureWatcher<QByteArray>;
    QObject::connect(watcher, &QFutureWatcher<QByteArray>::finished, watcher, &QObject::deleteLater);
    QObject::connect(watcher, &QFutureWatcher<QByteArray>::finished, context, [send, index, context, watcher] {
        const QByteArray bytes = watcher->result();
        // Taken out before the block runs, which may end the context's send.
        const QPointer<QObject> alive(context);
        if (send->encoded)
            send->encoded(index, bytes);
        if (alive)
            encodeFrom(send, index + 1, alive);
    });
    auto promise = std::make_shared<QPromise<QByteArray>>();
    watcher->setFuture(promise->future());
    // The thread gets the picture alone: the send and its block stay with the main thread.
    encoders()->start([promise, picture = send->pictures.at(index), format = send->format, quality = send->quality] {
        promise->start();
        promise->addResult(ImageEncoder::encoded(picture(), format, quality));
        promise->finish();
    });
}

} // namespace

void ImageEncoder::encode(QList<Picture> pictures, const QByteArray& format, int quality, QObject* context,
                          Encoded encoded)
{
    auto send = std::make_shared<Send>(Send{std::move(pictures), format, quality, std::move(encoded)});
    encodeFrom(send, 0, context ? context : QCoreApplication::instance());
}

QList<ImageEncoder::Picture> ImageEncoder::picturesOf(const QList<QImage>& images)
{
    QList<Picture> pictures;
    for (const QImage& image : images)
        pictures.append([image] { return image; });
    return pictures;
}

QByteArray ImageEncoder::encoded(const QImage& image, const QByteArray& format, int quality)
{
    if (image.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return data;
}

} // namespace platform
