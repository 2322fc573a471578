#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QAbstractButton;
class QLabel;
class QNetworkDiskCache;

namespace platform {

// Loads remote images through a memory cache, then a disk cache, then the network.
// Callbacks are tied to their context object; a memory or disk hit is delivered before load()
// returns, a network load later on the main thread. A failed load delivers a null pixmap, as does a
// picture whose download is larger than maxImageBytes().
class ImageLoader : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const QPixmap&)>;

    static constexpr qint64 kDefaultMaxImageBytes = 16 * 1024 * 1024;
    static qint64 maxImageBytes();
    static void setMaxImageBytes(qint64 bytes); // a bound <= 0 is ignored

    // Caches in the app's cache folder.
    static ImageLoader& shared();

    explicit ImageLoader(const QString& diskCacheDirectory, QObject* parent = nullptr);
    ~ImageLoader() override;

    void load(const QUrl& url, QObject* context, Done done);

    // Shows the placeholder now and the image once loaded; a failure keeps the placeholder.
    // A later call for the same target wins over an earlier one still loading.
    void setImage(QLabel* label, const QUrl& url, const QPixmap& placeholder = {});
    void setButtonImage(QAbstractButton* button, const QUrl& url, const QPixmap& placeholder = {});

    void clearMemoryCache();
    void clearDiskCache();

private:
    struct Waiter
    {
        QPointer<QObject> context;
        bool hasContext = false;
        Done done;
    };

    void fetch(const QUrl& url);
    void finish(const QString& key, const QImage& image);
    QImage readDiskCache(const QUrl& url);
    void writeDiskCache(const QUrl& url, const QByteArray& data, const QString& contentType);
    void remember(const QString& key, const QImage& image);
    static void deliver(const Waiter& waiter, const QPixmap& pixmap);

    QNetworkDiskCache* m_diskCache = nullptr;
    QCache<QString, QImage> m_memory;
    QHash<QString, QList<Waiter>> m_pending;
};

} // namespace platform
