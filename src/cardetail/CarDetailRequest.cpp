/*
 * Posts to the main server and folds the ways a request can fail into one text callback, and wraps
 * the busy toast and the stored session keys for the screens. A caller shows the toast before
 * posting and hides it in both callbacks, since post() never touches it.
 */
#include "cardetail/CarDetailRequest.h"

#include "common/FailureText.h"
#include "common/ProgressToast.h"
#include "common/WNTips.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"

#include <QWidget>

void CarDetailRequest::post(TRQHttpApi& api, const QVariantMap& params, QObject* context, Success success,
                            Failure failure)
{
    // Checks for an empty callback in one place, so callers may pass none; calling an empty
    // std::function would throw.
    auto fail = [failure](const QString& text) {
        if (failure)
            failure(text);
    };
    api.postWithApiPath(
        ServerConfig::mainApiPath(), params, {},
        [success](const QVariantMap& reply) {
            if (success)
                success(reply);
        },
        [fail](const QString& message, const QString& code) { fail(FailureText::forFailedReply(message, code)); },
        [fail] { fail(FailureText::forFailedReply(QString(), QString())); },
        [fail](const QString& statusText) { fail(FailureText::forNetworkError(statusText)); }, context);
}

void CarDetailRequest::showBusy(const QString& text, QWidget* view, QWidget* navigationBar)
{
    // The toast goes up first; raising the bar earlier would leave it underneath. A null bar is
    // skipped.
    ProgressToast::showMessage(text, view);
    if (navigationBar)
        navigationBar->raise();
}

void CarDetailRequest::hideBusy(QWidget* view)
{
    ProgressToast::hideHUDForView(view);
}

QString CarDetailRequest::checkCode()
{
    return WNTips::loadUserDefaults(QStringLiteral("CHECKCODE")).toString();
}

QString CarDetailRequest::clientGUID()
{
    return WNTips::loadUserDefaults(QStringLiteral("USERGUID")).toString();
}
