#include "platform/WebView.h"

#include "platform/WebViewDelegate.h"

#include <QTextDocument>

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
