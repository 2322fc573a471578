/*
 * Answers image requests from a memory cache or starts one piece of work per address that all its
 * requests share. A request the memory cache can't serve waits in m_pending under the encoded
 * address; the first one there reads the disk copy or downloads. Either source passes its bytes to
 * decodeLater, whose pool job works on copies alone, and the result returns through a watcher to
 * the loader's own thread. There decoded fills the memory cache and finish answers every waiter,
 * so the caches and tables need no lock.
 */
#include "platform/ImageLoader.h"

#include "platform/HttpClient.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QNetworkDiskCache>
#include <QPromise>
#include <QStandardPaths>

#include <cmath>
#include <memory>

namespace platform {

namespace {

constexpr qint64 kDiskCacheBytes = 100 * 1024 * 1024;
// Two pictures in decoding at once bound what decoding holds, however many a screen asks for.
constexpr int kDecoderThreads = 2;
// The property in which a label or button remembers the address last asked for, compared when a
// picture arrives.
const char* const kTargetUrlProperty = "_imageLoaderUrl";
qint64 g_maxImageBytes = ImageLoader::kDefaultMaxImageBytes;
qint64 g_maxImagePixels = ImageLoader::kDefaultMaxImagePixels;

// The cost of a pixmap in the memory cache. A 1000 x 1000 pixmap at 32 bits is 4,000,000 bytes, so
// 3906 + 1 = 3907; the added one keeps a tiny pixmap from costing nothing. Widening to qint64
// first keeps the product from overflowing an int.
int kilobytesOf(const QPixmap& pixmap)
{
    return int(qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8 / 1024) + 1;
}

// Both sides must reach: 400 x 300 covers 400 x 200 but not 300 x 400.
bool covers(const QSize& have, const QSize& need)
{
    return have.width() >= need.width() && have.height() >= need.height();
}

} // namespace

qint64 ImageLoader::maxImageBytes()
{
    return g_maxImageBytes;
}

void ImageLoader::setMaxImageBytes(qint64 bytes)
{
    if (bytes > 0)
        g_maxImageBytes = bytes;
}

qint64 ImageLoader::maxImagePixels()
{
    return g_maxImagePixels;
}

void ImageLoader::setMaxImagePixels(qint64 pixels)
{
    if (pixels > 0)
        g_maxImagePixels = pixels;
}

ImageLoader& ImageLoader::shared()
{
    // The application owns the loader and deletes it; the QPointer then turns null instead of
    // dangling.
    static QPointer<ImageLoader> instance;
    if (!instance) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
            + QStringLiteral("/images");
        instance = new ImageLoader(folder, QCoreApplication::instance());
    }
    return *instance;
}

// The memory cache counts in kilobytes, the unit kilobytesOf returns: 48 MB becomes a limit of
// 49152.
ImageLoader::ImageLoader(const QString& diskCacheDirectory, QObject* parent)
    : QObject(parent)
    , m_diskCache(new QNetworkDiskCache(this))
    , m_memory(int(kMemoryCacheBytes / 1024))
{
    m_diskCache->setCacheDirectory(diskCacheDirectory);
    m_diskCache->setMaximumCacheSize(kDiskCacheBytes);
    m_decoders.setMaxThreadCount(kDecoderThreads);
}

ImageLoader::~ImageLoader()
{
    // Decodes still queued are dropped, and the destructor blocks until the running ones end.
    m_decoders.clear();
    m_decoders.waitForDone();
}

QSize ImageLoader::neededSize(const QSize& pixelSize)
{
    if (!pixelSize.isEmpty())
        return pixelSize;
    // Screen points become device pixels: 400 x 800 points at ratio 2 need 800 x 1600.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
    return (Screen::main().bounds().size() * ratio).toSize();
}

QSize ImageLoader::shownSize(const QWidget* target)
{
    // A target not laid out yet has no size to go by; the screen bounds it.
    if (target->width() <= 1 || target->height() <= 1)
        return {};
    return (QSizeF(target->size()) * target->devicePixelRatioF()).toSize();
}

void ImageLoader::load(const QUrl& url, QObject* context, Done done, const QSize& pixelSize)
{
    const Waiter waiter{context, context != nullptr, std::move(done), neededSize(pixelSize)};
    // An address that can't be fetched is answered with a null pixmap before load() returns.
    if (!url.isValid() || url.isRelative()) {
        deliver(waiter, {});
        return;
    }
    const QString key = url.toString(QUrl::FullyEncoded);
    // A cached picture that was scaled down and is too small for this request counts as a miss, so
    // it is decoded again at the larger size.
    if (const Cached* cached = m_memory.object(key);
        cached && (cached->whole || covers(cached->pixmap.size(), waiter.size))) {
        deliver(waiter, cached->pixmap);
        return;
    }
    // The table keeps the announced pixel count, not a mere flag, so raising the bound lets the
    // address through again: 30,000,000 is refused under 24,000,000 but tried under 40,000,000.
    if (const auto refused = m_refusedPixels.constFind(key);
        refused != m_refusedPixels.constEnd() && *refused > maxImagePixels()) {
        deliver(waiter, {});
        return;
    }
    // Checked before the append, which creates the entry. Later requests for the same address only
    // join the list.
    const bool alreadyLoading = m_pending.contains(key);
    m_pending[key].append(waiter);
    if (alreadyLoading)
        return;
    if (const QByteArray stored = readDiskCache(url); !stored.isEmpty())
        decodeLater(url, stored, std::nullopt);
    else
        fetch(url);
}

void ImageLoader::fetch(const QUrl& url)
{
    HttpClient::get(
        url, this,
        [this, url](const HttpResponse& response) {
            // A failure is not remembered: the waiters get a null pixmap and the next load() tries
            // again.
            if (response.statusCode < 200 || response.statusCode >= 300 || response.body.isEmpty())
                finish(url.toString(QUrl::FullyEncoded), {});
            else
                decodeLater(url, response.body, response.contentType);
        },
        HttpClient::kUseDefaultTimeout, g_maxImageBytes);
}

void ImageLoader::decodeLater(const QUrl& url, const QByteArray& data, const std::optional<QString>& downloadedAs)
{
    // One decode serves everyone waiting at this moment, so it takes the largest width and the
    // largest height: 200 x 400 and 300 x 100 give 300 x 400.
    QSize size;
    for (const Waiter& waiter : m_pending.value(url.toString(QUrl::FullyEncoded)))
        size = size.expandedTo(waiter.size);
    // The watcher is the loader's child: a loader that is gone hears of no decoded picture.
    auto* watcher = new QFutureWatcher<Decoded>(this);
    connect(watcher, &QFutureWatcher<Decoded>::finished, this, [this, watcher, url, data, downloadedAs] {
        watcher->deleteLater();
        const Decoded result = watcher->result();
        // The waiters stay in m_pending while the bad disk copy is replaced. The second round
        // carries a content type, so it can't come back here and loop.
        if (!downloadedAs && !result.readable) {
            m_diskCache->remove(url);
            fetch(url);
            return;
        }
        // The image is null for an unreadable download and for a refused one, so neither reaches
        // the disk.
        if (downloadedAs && !result.image.isNull())
            writeDiskCache(url, data, *downloadedAs);
        decoded(url, result);
    });
    auto promise = std::make_shared<QPromise<Decoded>>();
    // The finished signal is connected before the future is set and the job starts, so a quick
    // decode can't be missed.
    watcher->setFuture(promise->future());
    // The bound is copied here because the setter may change the global while the job runs.
    m_decoders.start([promise, data, size, maxPixels = g_maxImagePixels] {
        promise->start();
        promise->addResult(decodeFitting(data, size, maxPixels));
        promise->finish();
    });
}

ImageLoader::Decoded ImageLoader::decodeFitting(const QByteArray& data, const QSize& pixelSize, qint64 maxPixels)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    Decoded result;
    // The size comes from the header, before any pixels are decoded.
    const QSize announced = reader.size();
    if (!announced.isValid() || announced.isEmpty())
        return result;
    result.readable = true;
    // A refused picture still counts as readable; otherwise a disk copy of it would be removed and
    // downloaded again.
    if (exceedsPixelBound(announced, maxPixels)) {
        result.refusedPixels = qint64(announced.width()) * announced.height();
        return result;
    }
    result.image = readCovering(reader, announced, pixelSize, &result.whole);
    // A good header can precede broken pixel data, which shows only now.
    result.readable = !result.image.isNull();
    return result;
}

QImage ImageLoader::readCovering(QImageReader& reader, const QSize& announced, const QSize& pixelSize, bool* whole)
{
    // A scaled size applies to the picture as stored, before its orientation turns it.
    const bool turned = reader.autoTransform()
        && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize wanted = turned ? pixelSize.transposed() : pixelSize;
    // The larger ratio makes both sides cover. For 4000 x 3000 shown at 1000 x 600 the ratios are
    // 0.25 and 0.2, so 0.25 gives 1000 x 750. From 1 upwards the picture is read at its own size,
    // never enlarged.
    const qreal scale = std::max(qreal(wanted.width()) / announced.width(),
                                 qreal(wanted.height()) / announced.height());
    if (whole)
        *whole = scale >= 1;
    if (scale < 1)
        reader.setScaledSize(QSize(std::max(1, int(std::ceil(announced.width() * scale))),
                                   std::max(1, int(std::ceil(announced.height() * scale)))));
    return reader.read();
}

void ImageLoader::decoded(const QUrl& url, const Decoded& result)
{
    const QString key = url.toString(QUrl::FullyEncoded);
    QPixmap pixmap;
    if (!result.image.isNull()) {
        pixmap = QPixmap::fromImage(result.image);
        // The cache owns the entry and may delete it at once if it costs too much, so the local
        // pixmap is what goes on to finish.
        m_memory.insert(key, new Cached{pixmap, result.whole}, kilobytesOf(pixmap));
    }
    if (result.refusedPixels > 0)
        m_refusedPixels.insert(key, result.refusedPixels);
    finish(key, pixmap);
}

void ImageLoader::finish(const QString& key, const QPixmap& pixmap)
{
    // Taken out before any block runs: a block may call load() for the same address, which then
    // starts afresh instead of changing the list being walked.
    const QList<Waiter> waiters = m_pending.take(key);
    for (const Waiter& waiter : waiters)
        deliver(waiter, pixmap);
}

void ImageLoader::deliver(const Waiter& waiter, const QPixmap& pixmap)
{
    // A destroyed context and one never given both read as null; hasContext tells them apart.
    if (waiter.hasContext && !waiter.context)
        return;
    if (waiter.done)
        waiter.done(pixmap);
}

QByteArray ImageLoader::readDiskCache(const QUrl& url)
{
    std::unique_ptr<QIODevice> device(m_diskCache->data(url));
    return device ? device->readAll() : QByteArray();
}

void ImageLoader::writeDiskCache(const QUrl& url, const QByteArray& data, const QString& contentType)
{
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    meta.setLastModified(QDateTime::currentDateTimeUtc());
    meta.setRawHeaders({{QByteArrayLiteral("Content-Type"), contentType.toLatin1()}});
    // The cache gives no device when it won't store the entry; insert() completes the entry and
    // takes the device back.
    if (QIODevice* device = m_diskCache->prepare(meta)) {
        device->write(data);
        m_diskCache->insert(device);
    }
}

namespace {

// An image view draws its own picture; a plain label shows its pixmap.
void showOn(QLabel* label, const QPixmap& pixmap)
{
    // Asked first because an ImageView is a QLabel too, but paints only what setImage gave it.
    if (auto* imageView = qobject_cast<ImageView*>(label))
        imageView->setImage(pixmap);
    else
        label->setPixmap(pixmap);
}

} // namespace

void ImageLoader::setImage(QLabel* label, const QUrl& url, const QPixmap& placeholder)
{
    if (!label)
        return;
    // The address and placeholder are set before load(), which may run the block at once on a
    // memory hit; a placeholder set afterwards would cover the picture.
    label->setProperty(kTargetUrlProperty, url);
    showOn(label, placeholder);
    QPointer<QLabel> target(label);
    load(
        url, label,
        [target, url](const QPixmap& pixmap) {
            if (target && !pixmap.isNull() && target->property(kTargetUrlProperty).toUrl() == url)
                showOn(target, pixmap);
        },
        shownSize(label));
}

void ImageLoader::setButtonImage(QAbstractButton* button, const QUrl& url, const QPixmap& placeholder)
{
    if (!button)
        return;
    button->setProperty(kTargetUrlProperty, url);
    // A null placeholder clears the icon left by an earlier address.
    button->setIcon(placeholder.isNull() ? QIcon() : QIcon(placeholder));
    QPointer<QAbstractButton> target(button);
    load(
        url, button,
        [target, url](const QPixmap& pixmap) {
            if (target && !pixmap.isNull() && target->property(kTargetUrlProperty).toUrl() == url)
                target->setIcon(QIcon(pixmap));
        },
        shownSize(button));
}

// Pixmaps already on show keep their shared pixels, and addresses refused for their size stay
// refused.
void ImageLoader::clearMemoryCache()
{
    m_memory.clear();
}

void ImageLoader::clearDiskCache()
{
    m_diskCache->clear();
}

} // namespace platform
