#include "platform/ImageLoader.h"

#include "platform/HttpClient.h"
#include "platform/ImageView.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QNetworkDiskCache>
#include <QStandardPaths>

#include <memory>

namespace platform {

namespace {

constexpr int kMemoryCacheKilobytes = 64 * 1024;
constexpr qint64 kDiskCacheBytes = 100 * 1024 * 1024;
const char* const kTargetUrlProperty = "_imageLoaderUrl";
qint64 g_maxImageBytes = ImageLoader::kDefaultMaxImageBytes;

int costOf(const QImage& image)
{
    return int(image.sizeInBytes() / 1024) + 1;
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

ImageLoader& ImageLoader::shared()
{
    static QPointer<ImageLoader> instance;
    if (!instance) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
            + QStringLiteral("/images");
        instance = new ImageLoader(folder, QCoreApplication::instance());
    }
    return *instance;
}

ImageLoader::ImageLoader(const QString& diskCacheDirectory, QObject* parent)
    : QObject(parent)
    , m_diskCache(new QNetworkDiskCache(this))
    , m_memory(kMemoryCacheKilobytes)
{
    m_diskCache->setCacheDirectory(diskCacheDirectory);
    m_diskCache->setMaximumCacheSize(kDiskCacheBytes);
}

ImageLoader::~ImageLoader() = default;

void ImageLoader::load(const QUrl& url, QObject* context, Done done)
{
    const Waiter waiter{context, context != nullptr, std::move(done)};
    if (!url.isValid() || url.isRelative()) {
        deliver(waiter, {});
        return;
    }
    const QString key = url.toString(QUrl::FullyEncoded);
    if (const QImage* cached = m_memory.object(key)) {
        deliver(waiter, QPixmap::fromImage(*cached));
        return;
    }
    if (const QImage stored = readDiskCache(url); !stored.isNull()) {
        remember(key, stored);
        deliver(waiter, QPixmap::fromImage(stored));
        return;
    }
    const bool alreadyLoading = m_pending.contains(key);
    m_pending[key].append(waiter);
    if (!alreadyLoading)
        fetch(url);
}

void ImageLoader::fetch(const QUrl& url)
{
    const QString key = url.toString(QUrl::FullyEncoded);
    HttpClient::get(
        url, this,
        [this, url, key](const HttpResponse& response) {
            QImage image;
            if (response.statusCode >= 200 && response.statusCode < 300)
                image = QImage::fromData(response.body);
            if (!image.isNull()) {
                writeDiskCache(url, response.body, response.contentType);
                remember(key, image);
            }
            finish(key, image);
        },
        HttpClient::kUseDefaultTimeout, g_maxImageBytes);
}

void ImageLoader::finish(const QString& key, const QImage& image)
{
    const QList<Waiter> waiters = m_pending.take(key);
    const QPixmap pixmap = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    for (const Waiter& waiter : waiters)
        deliver(waiter, pixmap);
}

void ImageLoader::deliver(const Waiter& waiter, const QPixmap& pixmap)
{
    if (waiter.hasContext && !waiter.context)
        return;
    if (waiter.done)
        waiter.done(pixmap);
}

void ImageLoader::remember(const QString& key, const QImage& image)
{
    m_memory.insert(key, new QImage(image), costOf(image));
}

QImage ImageLoader::readDiskCache(const QUrl& url)
{
    std::unique_ptr<QIODevice> device(m_diskCache->data(url));
    if (!device)
        return {};
    const QImage image = QImage::fromData(device->readAll());
    if (image.isNull())
        m_diskCache->remove(url);
    return image;
}

void ImageLoader::writeDiskCache(const QUrl& url, const QByteArray& data, const QString& contentType)
{
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    meta.setLastModified(QDateTime::currentDateTimeUtc());
    meta.setRawHeaders({{QByteArrayLiteral("Content-Type"), contentType.toLatin1()}});
    if (QIODevice* device = m_diskCache->prepare(meta)) {
        device->write(data);
        m_diskCache->insert(device);
    }
}

namespace {

// An image view draws its own picture; a plain label shows its pixmap.
void showOn(QLabel* label, const QPixmap& pixmap)
{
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
    label->setProperty(kTargetUrlProperty, url);
    showOn(label, placeholder);
    QPointer<QLabel> target(label);
    load(url, label, [target, url](const QPixmap& pixmap) {
        if (target && !pixmap.isNull() && target->property(kTargetUrlProperty).toUrl() == url)
            showOn(target, pixmap);
    });
}

void ImageLoader::setButtonImage(QAbstractButton* button, const QUrl& url, const QPixmap& placeholder)
{
    if (!button)
        return;
    button->setProperty(kTargetUrlProperty, url);
    button->setIcon(placeholder.isNull() ? QIcon() : QIcon(placeholder));
    QPointer<QAbstractButton> target(button);
    load(url, button, [target, url](const QPixmap& pixmap) {
        if (target && !pixmap.isNull() && target->property(kTargetUrlProperty).toUrl() == url)
            target->setIcon(QIcon(pixmap));
    });
}

void ImageLoader::clearMemoryCache()
{
    m_memory.clear();
}

void ImageLoader::clearDiskCache()
{
    m_diskCache->clear();
}

} // namespace platform
