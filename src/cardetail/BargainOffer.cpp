/*
 * Runs the price offer from alert to server. open() shows the alert with this object as its
 * delegate; edits are filtered as they are typed, and the confirm button leads through text() and
 * hint() to send(). A refused offer leaves the alert open with the hint, an accepted one is posted
 * and the alert hidden.
 */
#include "cardetail/BargainOffer.h"

#include "cardetail/CarDetailRequest.h"
#include "common/DecimalTextRule.h"
#include "common/MCStringDefine.h"
#include "common/ProgressToast.h"
#include "common/QWAlertView.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"

namespace {

constexpr int kWholeDigits = 4;
constexpr int kDecimals = 2;

} // namespace

// The page is also the QObject parent, so this object is deleted with it.
BargainOffer::BargainOffer(platform::ViewController* page, TRQHttpApi& api, QWidget* navigationBar, Car car)
    : QObject(page)
    , m_page(page)
    , m_car(std::move(car))
    , m_api(api)
    , m_navigationBar(navigationBar)
{
}

void BargainOffer::open()
{
    const QString message =
        QStringLiteral("原价: %1万").arg(m_car.overview().value(QStringLiteral("nowprice")).toString());
    // The button order matters: alertView() takes index 0 as cancel and anything else as confirm.
    auto* alert = new QWAlertView(QStringLiteral("我要砍价"), QPixmap(), message, this,
                                  {QStringLiteral("取消"), MCTextConfirm});
    alert->setMessageColor(Qt::blue, 0);
    alert->txtfiled()->setDelegate(this);
    alert->show();
}

QString BargainOffer::text(const QString& typed)
{
    return typed.endsWith(QLatin1Char('.')) ? typed.chopped(1) : typed;
}

// The checks go from form to value to minimum, and the first that fails gives the hint. With
// minimum "12.5", "12" is too low while "12.5" may be sent.
QString BargainOffer::hint(const QString& offer, const QString& minPrice)
{
    if (!DecimalTextRule::matches(offer, kWholeDigits, kDecimals, true))
        return MCTextEnterPrice;
    if (offer.toDouble() <= 0)
        return QStringLiteral("出价不能为0");
    // A minimum that is missing or no number leaves ok false, and then no lower limit applies.
    bool ok = false;
    const double minimum = minPrice.trimmed().toDouble(&ok);
    if (ok && offer.toDouble() < minimum)
        return QStringLiteral("出价过低,再加一点呗...");
    return {};
}

void BargainOffer::alertView(QWAlertView* alertView, int buttonIndex)
{
    if (buttonIndex == 0) {
        alertView->hide();
        return;
    }
    const QString shown = hint(text(alertView->txtfiled()->text()),
                               m_car.overview().value(QStringLiteral("minPrice")).toString());
    if (!shown.isEmpty()) {
        alertView->setXianshi(shown);
        return;
    }
    // Sending comes before hiding because send() reads the offer from the alert's own field.
    send(alertView);
    alertView->hide();
}

bool BargainOffer::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                 const QString& replacement)
{
    // Uses the same digit limits as hint(), so typing and the final check agree on them.
    return DecimalTextRule::keepsRule(textField->text(), start, length, replacement, kWholeDigits, kDecimals, true);
}

void BargainOffer::send(QWAlertView* alertView)
{
    // The callbacks hold this plain pointer and rely on the page being the request's context:
    // nothing runs once it is gone.
    QWidget* view = m_page->view();
    CarDetailRequest::showBusy(QStringLiteral("正在请求"), view, m_navigationBar);
    CarDetailRequest::post(
        m_api,
        {{QStringLiteral("service"), QStringLiteral("30324")},
         {QStringLiteral("checkCode"), CarDetailRequest::checkCode()},
         {QStringLiteral("clientGuid"), CarDetailRequest::clientGUID()},
         {QStringLiteral("carGuid"), m_car.guid()},
         {QStringLiteral("price"), text(alertView->txtfiled()->text())}},
        m_page, [view](const QVariantMap&) { CarDetailRequest::hideBusy(view); },
        [view](const QString& failure) {
            CarDetailRequest::hideBusy(view);
            ProgressToast::showError(failure);
        });
}
