/*
 * Shows HTML through QTextBrowser with link following turned off and resource loading narrowed by
 * scheme. Loading runs inside one call: loadHTMLString reports the start, sets the page and
 * reports the finish. Zoom needs two halves that agree: setZoomScale changes the wrap width, and
 * paintEvent scales the drawing by the same factor.
 */
#include "platform/WebView.h"

#include "platform/WebViewDelegate.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QWheelEvent>

namespace platform {

WebView::WebView(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (WebViewDelegate* d = liveDelegate())
            d->webViewLinkActivated(this, url);
    });
}

WebView::~WebView() = default;

WebViewDelegate* WebView::delegate() const
{
    return liveDelegate();
}

void WebView::setDelegate(WebViewDelegate* delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    // A null m_delegateObject alone could mean a plain delegate or a destroyed one; this flag
    // tells them apart. A plain delegate must be unset before it dies.
    m_delegateIsObject = m_delegateObject != nullptr;
}

WebViewDelegate* WebView::liveDelegate() const
{
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseUrl)
{
    if (WebViewDelegate* d = liveDelegate())
        d->webViewDidStartLoad(this);
    m_html = html;
    document()->setBaseUrl(baseUrl);
    setHtml(html);
    // Looked up again, since the start callback may have replaced or destroyed the delegate.
    if (WebViewDelegate* d = liveDelegate())
        d->webViewDidFinishLoad(this);
}

bool WebView::showsScrollIndicators() const
{
    return verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void WebView::setShowsScrollIndicators(bool shows)
{
    const Qt::ScrollBarPolicy policy = shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setVerticalScrollBarPolicy(policy);
    setHorizontalScrollBarPolicy(policy);
}

void WebView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    setShowsScrollIndicators(enabled);
}

void WebView::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    QTextBrowser::wheelEvent(event);
}

void WebView::setZoomScale(qreal scale)
{
    if (scale <= 0)
        return;
    m_zoomScale = scale;
    if (qFuzzyCompare(scale, 1.0)) {
        setLineWrapMode(QTextEdit::WidgetWidth);
    } else {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        // A viewport 600 wide at scale 2 wraps the page at 300, which fills 600 when painted. The
        // width is read only here, so a later resize needs another call.
        setLineWrapColumnOrWidth(qRound(viewport()->width() / scale));
    }
    viewport()->update();
}

void WebView::paintEvent(QPaintEvent* event)
{
    if (qFuzzyCompare(m_zoomScale, 1.0)) {
        QTextBrowser::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const QPointF scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.scale(m_zoomScale, m_zoomScale);
    // The scroll offset counts in unscaled page units. At scale 2 and offset 50, an exposed x of
    // 100 is page x 100 / 2 + 50 = 100.
    painter.translate(-scrolled);
    const QRectF exposed = event->rect();
    document()->drawContents(&painter,
                             QRectF(exposed.topLeft() / m_zoomScale + scrolled, exposed.size() / m_zoomScale));
}

QVariant WebView::loadResource(int type, const QUrl& name)
{
    // Offline: pictures and style sheets come only from the app's resources or local files.
    const QUrl resolved = document()->baseUrl().resolved(name);
    const QString scheme = resolved.scheme();
    if (!scheme.isEmpty() && scheme != QLatin1String("qrc") && scheme != QLatin1String("file"))
        return {};
    return QTextBrowser::loadResource(type, name);
}

} // namespace platform
