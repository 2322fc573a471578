#pragma once

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QUrl>

#include <functional>
#include <optional>

class QAbstractButton;
class QImageReader;
class QLabel;
class QNetworkDiskCache;

namespace platform {

// Loads remote images through a memory cache, then a disk cache, then the network.
// Callbacks are tied to their context object; a memory hit is delivered before load() returns,
// anything else later on the main thread. Pictures are decoded off the main thread at no more than
// the size they are shown at (a size that covers the given pixel size, by default the screen), and
// one decoded picture is shared by everyone showing it. A failed load delivers a null pixmap, as does
// a picture whose download is larger than maxImageBytes() or whose header announces more pixels than
// maxImagePixels(); an address refused for its pixels is not fetched again while the loader lives and
// the bound still refuses it (its null pixmap comes at once, as a memory hit does).
class ImageLoader : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const QPixmap&)>;

    static constexpr qint64 kDefaultMaxImageBytes = 16 * 1024 * 1024;
    static qint64 maxImageBytes();
    static void setMaxImageBytes(qint64 bytes); // a bound <= 0 is ignored
    static constexpr qint64 kDefaultMaxImagePixels = 24 * 1000 * 1000;
    static qint64 maxImagePixels();
    static void setMaxImagePixels(qint64 pixels); // a bound <= 0 is ignored
    // Whether a picture whose header announces this size is refused, against a bound of pixels.
    static bool exceedsPixelBound(const QSize& announced, qint64 maxPixels = maxImagePixels())
    {
        return qint64(announced.width()) * announced.height() > maxPixels;
    }
    // What the memory cache may hold, in bytes of decoded pixels.
    static constexpr qint64 kMemoryCacheBytes = 48 * 1024 * 1024;

    // Caches in the app's cache folder.
    static ImageLoader& shared();

    explicit ImageLoader(const QString& diskCacheDirectory, QObject* parent = nullptr);
    ~ImageLoader() override;

    // pixelSize is the size the picture is shown at, in device pixels; an empty size means the screen.
    void load(const QUrl& url, QObject* context, Done done, const QSize& pixelSize = {});

    // Shows the placeholder now and the image once loaded, decoded at the target's size; a failure
    // keeps the placeholder. A later call for the same target wins over an earlier one still loading.
    void setImage(QLabel* label, const QUrl& url, const QPixmap& placeholder = {});
    void setButtonImage(QAbstractButton* button, const QUrl& url, const QPixmap& placeholder = {});

    void clearMemoryCache();
    void clearDiskCache();

    // Reads the picture of reader, whose header announced `announced`, at no more than a size that
    // covers pixelSize as the picture shows (its orientation applied when the reader applies it); at
    // its own size when that is not larger, which whole (when given) then tells.
    static QImage readCovering(QImageReader& reader, const QSize& announced, const QSize& pixelSize,
                               bool* whole = nullptr);

private:
    struct Waiter
    {
        QPointer<QObject> context;
        bool hasContext = false;
        Done done;
        QSize size;
    };
    struct Cached
    {
        QPixmap pixmap;
        bool whole = false; // decoded at its own size, so it serves every size
    };
    struct Decoded
    {
        QImage image;
        bool whole = false;
        bool readable = false;
        qint64 refusedPixels = 0; // what the header announced, when that was too many
    };

    void fetch(const QUrl& url);
    // downloadedAs is the content type of a download, none for the disk cache's copy: a download is
    // kept on disk once it proved a picture, an unreadable copy on disk is fetched again.
    void decodeLater(const QUrl& url, const QByteArray& data, const std::optional<QString>& downloadedAs);
    void decoded(const QUrl& url, const Decoded& result);
    void finish(const QString& key, const QPixmap& pixmap);
    QByteArray readDiskCache(const QUrl& url);
    void writeDiskCache(const QUrl& url, const QByteArray& data, const QString& contentType);
    // Runs on a decoder thread: reads the header first and refuses a picture announcing more than
    // maxPixels, then decodes at no more than a size covering pixelSize.
    static Decoded decodeFitting(const QByteArray& data, const QSize& pixelSize, qint64 maxPixels);
    static QSize neededSize(const QSize& pixelSize);
    static QSize shownSize(const QWidget* target);
    static void deliver(const Waiter& waiter, const QPixmap& pixmap);

    QNetworkDiskCache* m_diskCache = nullptr;
    QCache<QString, Cached> m_memory;
    QHash<QString, QList<Waiter>> m_pending;
    QHash<QString, qint64> m_refusedPixels;
    QThreadPool m_decoders;
};

} // namespace platform
