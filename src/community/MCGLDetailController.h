/*
 * Keeps a guide's address and shows the page behind it: setUrl stores the address, viewDidLoad
 * builds the scroll and web views and fetches the page, and the share button passes the same
 * address on.
 */
#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/WebView.h"
#include "platform/ZoomingScrollView.h"

#include <QPointer>

// "详情": a guide's page from its address, zooming up to twice its size, with "分享".
class MCGLDetailController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCGLDetailController(QObject* parent = nullptr);

    QString url() const { return m_url; }
    // Only stores the address. It has to be set before viewDidLoad, since a later change reaches
    // sharing but does not load the page again.
    void setUrl(const QString& url) { m_url = url; }

    void setButtonString() override;
    void viewDidLoad() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void rightBarButton(platform::Button* sender) override;

    platform::WebView* webView() const { return m_webView; }
    platform::ZoomingScrollView* scrollView() const { return m_scrollView; }
    platform::Button* shareButton() const { return rightButton; }

private:
    void load();

    QString m_url;
    QPointer<platform::ZoomingScrollView> m_scrollView;
    // Null before viewDidLoad and after the view is destroyed, so a late reply finds no page to
    // fill.
    QPointer<platform::WebView> m_webView;
};
