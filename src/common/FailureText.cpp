#include "common/FailureText.h"

namespace {

// A reply code is a short number; anything else a server sends under the key is not shown.
bool readsAsCode(const QString& code)
{
    constexpr qsizetype kLongestCode = 12;
    if (code.isEmpty() || code.size() > kLongestCode)
        return false;
    for (const QChar c : code) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

const QString FailureText::kNoConnection = QStringLiteral("联网失败，请检查网络后再试");

QString FailureText::forNetworkError(const QString& statusText)
{
    bool isNumber = false;
    const int status = statusText.toInt(&isNumber);
    if (!isNumber || status <= 0)
        return kNoConnection;
    return QStringLiteral("服务器出错（%1），请稍后再试").arg(status);
}

QString FailureText::forFailedReply(const QString& message, const QString& code)
{
    if (!message.isEmpty())
        return message;
    if (!readsAsCode(code))
        return QStringLiteral("请求失败，请稍后再试");
    return QStringLiteral("请求失败（代码 %1），请稍后再试").arg(code);
}
