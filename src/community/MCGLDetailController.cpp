#include "community/MCGLDetailController.h"

#include "common/ScreenRegistry.h"
#include "community/TRQShareTheEncryption.h"
#include "platform/Button.h"
#include "platform/HttpClient.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "platform/ZoomingScrollView.h"

#include <QUrl>

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCGLDetailController>("MCGLDetailController");

constexpr qreal kMaximumZoom = 2;

} // namespace

MCGLDetailController::MCGLDetailController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCGLDetailController::setButtonString()
{
    titleString = QStringLiteral("详情");
    leftImageString = QStringLiteral("返回");
    rightImageString = QStringLiteral("分享");
}

// The share button shows: without it nothing would reach the share sheet.
void MCGLDetailController::setRightBarButtionItemEnabled()
{
    rightButton->setEnabled(true);
}

void MCGLDetailController::setRightBarButtionItemHidden()
{
    rightButton->show();
}

void MCGLDetailController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    platform::View::fillBackground(view(), Qt::white);
    // The page under the bar zooms up to twice its size in a scroll view; the web view itself
    // does not scroll.
    const QSize size(view()->width(), view()->height() - 64);
    m_scrollView = new platform::ZoomingScrollView(view());
    m_scrollView->setGeometry(QRect(QPoint(0, 64), size));
    m_scrollView->setBackgroundColor(Qt::white);
    m_webView = new platform::WebView(m_scrollView->contentView());
    m_webView->setGeometry(QRect(QPoint(), size));
    m_webView->setScrollEnabled(false);
    m_webView->setScalesPageToFit(true);
    m_webView->show();
    m_scrollView->setContentSize(size);
    m_scrollView->setMaximumZoomScale(kMaximumZoom);
    m_scrollView->setZoomingView(m_webView);
    connect(m_scrollView.data(), &platform::ZoomingScrollView::zoomScaleChanged, m_webView.data(),
            &platform::WebView::setZoomScale);
    m_scrollView->show();
    load();
}

// The page is shown offline: its markup is drawn, nothing it names is fetched or run and links
// are not followed.
void MCGLDetailController::load()
{
    const QUrl address(m_url);
    if (!address.isValid() || address.scheme().isEmpty())
        return;
    platform::HttpClient::get(address, this, [this, address](const platform::HttpResponse& response) {
        if (m_webView && response.statusCode / 100 == 2)
            m_webView->loadHTMLString(QString::fromUtf8(response.body), address);
    });
}

void MCGLDetailController::rightBarButton(platform::Button*)
{
    TRQShareTheEncryption::shareWithUrl(m_url, QString(), QString(), this);
}
