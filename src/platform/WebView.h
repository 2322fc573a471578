#pragma once

#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

namespace platform {

class WebViewDelegate;

// Shows an HTML page offline (Qt's rich-text subset). Nothing is fetched from the network and links
// are never followed: a tapped link is only reported to the delegate.
class WebView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    // Not owned; a delegate that is also a QObject is forgotten when it is destroyed.
    WebViewDelegate* delegate() const;
    void setDelegate(WebViewDelegate* delegate);

    // Relative resources resolve against baseUrl when it is a local or resource (qrc) URL.
    void loadHTMLString(const QString& html, const QUrl& baseUrl = {});
    QString html() const { return m_html; }

    bool scalesPageToFit() const { return m_scalesPageToFit; }
    void setScalesPageToFit(bool scales) { m_scalesPageToFit = scales; }

    bool showsScrollIndicators() const;
    void setShowsScrollIndicators(bool shows);

    // Off: the page stays put under the wheel, which goes on to what holds the view.
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);

    // Draws the page this many times larger, laid out at the width it has at scale 1, as a zooming
    // scroll view that resizes the view asks (it sets the scale after the new size).
    qreal zoomScale() const { return m_zoomScale; }
    void setZoomScale(qreal scale);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    WebViewDelegate* liveDelegate() const;

    WebViewDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    QString m_html;
    bool m_scalesPageToFit = false;
    bool m_scrollEnabled = true;
    qreal m_zoomScale = 1;
};

} // namespace platform
