/*
 * Runs addresses through the opener with a recording handler in place of the real one, checking
 * that refused ones return false and never reach it.
 */
#include "platform/URLOpener.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

TEST(URLOpenerTest, HandsOverDiallingAndWebAddressesOnly)
{
    QList<QUrl> opened;
    platform::URLOpener::setHandlerForTesting([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    struct Case
    {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"tel:4006505666", true},
        {"tel:+8610123456", true},
        {"https://www.mingcheng-auto.cn/", true},
        {"http://127.0.0.1:5666/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"tel:", false},
        {"", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        const QUrl url(QString::fromLatin1(c.address));
        EXPECT_EQ(platform::URLOpener::openURL(url), c.opens) << c.address;
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.address;
    }
    // The handler refers to the local list opened, so it must be taken out before that list goes.
    platform::URLOpener::setHandlerForTesting({});
}

} // namespace
