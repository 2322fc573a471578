/*
 * Runs a rules page in two steps: a view model request finds the page's address, then an HTTP GET
 * fetches the HTML for the web view. The subclass passes member pointers for the request and for
 * the field holding its result, so one flow serves each of them. Both steps finish in callbacks
 * that may come after the screen has gone, so they hold guarded pointers.
 */
#include "wallet/MCRulesWebViewController.h"

#include "common/ComponentFactory.h"
#include "common/FailureText.h"
#include "platform/HttpClient.h"
#include "platform/Screen.h"
#include "platform/WebView.h"
#include "wallet/MCMyWalletViewModel.h"

#include <QPointer>
#include <QUrl>

MCRulesWebViewController::MCRulesWebViewController(const QString& title, Request request, Address address,
                                                   bool scalesPageToFit, bool offersRetry, QObject* parent)
    : MCNavBaseViewController(parent)
    , m_title(title)
    , m_request(request)
    , m_address(address)
    , m_scalesPageToFit(scalesPageToFit)
    , m_offersRetry(offersRetry)
{
}

void MCRulesWebViewController::setButtonString()
{
    titleString = m_title;
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCRulesWebViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    request();
}

void MCRulesWebViewController::retry()
{
    failedButton->hide();
    request();
}

void MCRulesWebViewController::request()
{
    // Made once and kept, so a retry uses the same view model.
    if (!myWalletViewModel)
        myWalletViewModel = new MCMyWalletViewModel(this);
    showHUDWithState(QStringLiteral("请求中..."));
    // Becomes null when the screen is destroyed, which the callback checks before touching any
    // member.
    QPointer<MCRulesWebViewController> self(this);
    (myWalletViewModel->*m_request)([self](const QString& result) {
        if (!self)
            return;
        // The text "YES" means success; any other text is itself the message to show.
        if (result != QLatin1String("YES")) {
            self->showErrorHUD(result);
            if (self->m_offersRetry)
                self->failedButton->show();
            return;
        }
        self->hideHUD(true, 0);
        // The field is read after success, and one without a value becomes an empty address, which
        // showPage turns into a plain white page.
        self->showPage((self->myWalletViewModel->*(self->m_address)).value_or(QString()));
    });
}

void MCRulesWebViewController::showPage(const QString& address)
{
    platform::View::fillBackground(view(), Qt::white);
    // A later call reuses the web view instead of stacking a second one on it.
    if (!m_webView) {
        const QSizeF screen = platform::Screen::main().bounds().size();
        m_webView = ComponentFactory::webViewWithFrame(QRectF(5, 64, screen.width() - 10, screen.height() - 64),
                                                       nullptr, view());
        m_webView->setScalesPageToFit(m_scalesPageToFit);
    }
    const QUrl url(address);
    // An empty or relative address has no scheme, so it stops here too.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    QPointer<platform::WebView> web = m_webView;
    platform::HttpClient::get(
        url, m_webView,
        [web, url](const platform::HttpResponse& response) {
            if (web && response.statusCode >= 200 && response.statusCode < 300)
                web->loadHTMLString(QString::fromUtf8(response.body), url);
        },
        platform::HttpClient::kUseDefaultTimeout, kMaxPageBytes);
}
