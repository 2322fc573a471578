#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/WebView.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class MCMyWalletViewModel;

// A wallet rules page: asks the server for the page's address, then shows the page it names in
// the platform web view (fetched as plain HTML; nothing it links to is followed or loaded).
class MCRulesWebViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    void setButtonString() override;
    void viewDidLoad() override;
    void retry() override;

    platform::WebView* webView() const { return m_webView; }
    platform::Button* retryButton() const { return failedButton; }
    // The largest page shown.
    static constexpr qint64 kMaxPageBytes = 512 * 1024;

protected:
    using Request = void (MCMyWalletViewModel::*)(std::function<void(const QString&)>);
    using Address = std::optional<QString> MCMyWalletViewModel::*;

    MCRulesWebViewController(const QString& title, Request request, Address address, bool scalesPageToFit,
                             bool offersRetry, QObject* parent);

private:
    void request();
    void showPage(const QString& address);

    QString m_title;
    Request m_request;
    Address m_address;
    bool m_scalesPageToFit;
    bool m_offersRetry;
    MCMyWalletViewModel* myWalletViewModel = nullptr;
    QPointer<platform::WebView> m_webView;
};
