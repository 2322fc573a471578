#pragma once

#include <QUrl>

namespace platform {

class WebView;

// What a web view tells its delegate. Every method is optional.
class WebViewDelegate
{
public:
    virtual ~WebViewDelegate() = default;

    virtual void webViewDidStartLoad(WebView*) {}
    virtual void webViewDidFinishLoad(WebView*) {}
    // A link was tapped; the page never follows it.
    virtual void webViewLinkActivated(WebView*, const QUrl&) {}
};

} // namespace platform
