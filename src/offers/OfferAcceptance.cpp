/*
 * Asks the seller to confirm an offer, sends the acceptance and leaves the screen when it
 * succeeds. A set of sale order ids, shared by the callers, marks the orders being accepted;
 * confirm consults it before asking and again before sending. The set has no lock, so these calls
 * belong on one thread.
 */
#include "offers/OfferAcceptance.h"

#include "common/MCNavBaseViewController.h"
#include "common/WNTips.h"
#include "platform/AlertView.h"
#include "platform/Dispatch.h"
#include "platform/NavigationController.h"
#include "sell/MCSaleCarViewModel.h"

#include <QPointer>
#include <QSet>

namespace {

// One set for the whole process, made on first use, so an acceptance begun on one screen also
// blocks the same order on another.
QSet<QString>& acceptingOrders()
{
    static QSet<QString> orders;
    return orders;
}

} // namespace

MMEditPriceModel OfferAcceptance::model(const QString& priceGUID, const QString& saleGUID)
{
    MMEditPriceModel model;
    model.setPriceGUID(priceGUID);
    model.setType(QStringLiteral("0"));
    model.setMessage(QStringLiteral("0"));
    model.setSaleGUid(saleGUID);
    return model;
}

bool OfferAcceptance::isAccepting(const QString& saleGUID)
{
    return acceptingOrders().contains(saleGUID);
}

void OfferAcceptance::confirm(MCNavBaseViewController* screen, MCSaleCarViewModel* viewModel,
                              const MMEditPriceModel& model)
{
    if (isAccepting(model.saleGUid()))
        return;
    auto* alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("是否接受当前商家报价？"), nullptr,
                                          QStringLiteral("否"), {QStringLiteral("是")});
    QPointer<MCNavBaseViewController> self(screen);
    // The view model belongs to the screen, so it lives as long as self does.
    alert->setClickedHandler([self, viewModel, model](int index) {
        const QString order = model.saleGUid();
        // Checked again because two alerts for one order can be open before either is answered.
        // Index 1 is "是".
        if (!self || index != 1 || isAccepting(order))
            return;
        // The order is held while this lives: until a refusal, or else until the screen is gone.
        QPointer<QObject> hold = new QObject(self);
        acceptingOrders().insert(order);
        // Deleting hold, or the screen that is its parent, emits destroyed and frees the order.
        // The id is captured by value because it must outlast this handler.
        QObject::connect(hold, &QObject::destroyed, [order] { acceptingOrders().remove(order); });
        viewModel->priceEditRequest(model, [self, hold](const QString& result) {
            if (!self)
                return;
            if (result != QLatin1String("YES")) {
                // Freed before the tip shows, so the seller can accept again after a refusal.
                delete hold.data();
                WNTips::showSubmitTipView(result);
                return;
            }
            self->showHUDWithState(QStringLiteral("接受报价成功"), platform::ProgressHUD::Mode::Text);
            self->hideHUD(true, 0.5);
            // The wait equals the time the success text stays up, so the screen leaves as the text
            // goes.
            platform::Dispatch::after(self, 0.5, [self] {
                if (platform::NavigationController* nav = self->navigationController())
                    nav->popViewControllerAnimated(true);
            });
        });
    });
    alert->show();
}
