/*
 * Asks the server about the user's pay password and either runs the caller's open or shows a sheet
 * for setting one. The sheet's confirm handler leads to setPassword, whose reply is shown on the
 * sheet before removeSheetLater closes it. Setting a password does not run open, so the user has
 * to start the gated action again. The sheet is held by QPointer throughout, because it can
 * disappear while a request is under way.
 */
#include "wallet/MCPayPasswordGate.h"

#include "common/FailureText.h"
#include "common/ProgressToast.h"
#include "common/WNTips.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/Dispatch.h"
#include "platform/PayPasswordSheet.h"

namespace {

QVariantMap sessionForm(const QString& service)
{
    return {{QStringLiteral("service"), service},
            {QStringLiteral("userType"), QStringLiteral("0")},
            {QStringLiteral("checkCode"), WNTips::loadUserDefaults(QStringLiteral("CHECKCODE")).toString()},
            {QStringLiteral("clientGUID"), WNTips::loadUserDefaults(QStringLiteral("USERGUID")).toString()}};
}

} // namespace

MCPayPasswordGate::MCPayPasswordGate(double removeDelaySeconds, QObject* parent)
    : QObject(parent)
    , m_removeDelaySeconds(removeDelaySeconds)
{
}

MCPayPasswordGate::~MCPayPasswordGate()
{
    // The sheet is created without a parent and its confirm handler captures this, so it must not
    // stay open after the gate is gone.
    if (m_passwordView)
        m_passwordView->close();
}

void MCPayPasswordGate::requestYesOrNoHavePwd(std::function<void()> open, std::function<void(const QString&)> failure)
{
    if (!httpApi)
        httpApi = std::make_unique<TRQHttpApi>();
    httpApi->postWithApiPath(
        ServerConfig::mainApiPath(), sessionForm(QStringLiteral("30728")), {},
        [this, open](const QVariantMap& reply) {
            // Only the text "0" leads to the sheet; other values run open.
            if (reply.value(QStringLiteral("state")).toString() == QLatin1String("0"))
                offerToSetPassword();
            else
                open();
        },
        [failure](const QString& message, const QString& code) { failure(FailureText::forFailedReply(message, code)); },
        [] {}, [failure](const QString& status) { failure(FailureText::forNetworkError(status)); }, this);
}

void MCPayPasswordGate::offerToSetPassword()
{
    // Closes an earlier sheet before its pointer is overwritten, as it could no longer be reached
    // afterwards.
    if (m_passwordView)
        m_passwordView->close();
    auto* sheet = new platform::PayPasswordSheet(QStringLiteral("设置密码"));
    m_passwordView = sheet;
    sheet->setConfirmHandler([this](const QString& password) {
        // Five digits bring the tip and leave the sheet open for more; six go on to the request.
        if (password.size() < platform::PayPasswordSheet::kLength) {
            WNTips::showSubmitTipView(QStringLiteral("密码不能小于6位"));
            return;
        }
        setPassword(password);
    });
    sheet->show();
}

void MCPayPasswordGate::setPassword(const QString& password)
{
    // The reply handlers keep this copy, so they update the sheet that sent the request.
    QPointer<platform::PayPasswordSheet> sheet = m_passwordView;
    if (!sheet)
        return;
    sheet->hideKeyboard();
    sheet->startLoading();
    QVariantMap form = sessionForm(QStringLiteral("30727"));
    form.insert(QStringLiteral("password"), password);
    // httpApi needs no check, since the sheet appears only after requestYesOrNoHavePwd has created
    // it.
    httpApi->postWithApiPath(
        ServerConfig::mainApiPath(), form, {},
        [this, sheet](const QVariantMap&) {
            if (!sheet)
                return;
            sheet->showSuccess(QStringLiteral("设置成功"));
            sheet->stopLoading();
            removeSheetLater(m_removeDelaySeconds);
        },
        [this, sheet](const QString&, const QString&) {
            if (!sheet)
                return;
            sheet->showFailure();
            sheet->stopLoading();
            // A refusal stays visible for a fixed second; the delay given to the constructor
            // applies to success only.
            removeSheetLater(1.0);
        },
        [] {},
        [this](const QString&) {
            // The toast does not depend on the sheet, so it appears even if the sheet has already
            // gone.
            ProgressToast::showError(QStringLiteral("请检查网络连接"));
            removeSheetLater(1.0);
        },
        this);
}

void MCPayPasswordGate::removeSheetLater(double seconds)
{
    // Captured now and not when the timer fires: if a new sheet is offered during the wait, the
    // timer still refers to the old one and leaves the new one open.
    QPointer<platform::PayPasswordSheet> sheet = m_passwordView;
    platform::Dispatch::after(this, seconds, [sheet] {
        if (sheet)
            sheet->close();
    });
}
