#include "offers/OfferAcceptance.h"

#include "common/MCNavBaseViewController.h"
#include "common/WNTips.h"
#include "platform/AlertView.h"
#include "platform/Dispatch.h"
#include "platform/NavigationController.h"
#include "sell/MCSaleCarViewModel.h"

#include <QPointer>

MMEditPriceModel OfferAcceptance::model(const QString& priceGUID, const QString& saleGUID)
{
    MMEditPriceModel model;
    model.setPriceGUID(priceGUID);
    model.setType(QStringLiteral("0"));
    model.setMessage(QStringLiteral("0"));
    model.setSaleGUid(saleGUID);
    return model;
}

void OfferAcceptance::confirm(MCNavBaseViewController* screen, MCSaleCarViewModel* viewModel,
                              const MMEditPriceModel& model)
{
    auto* alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("是否接受当前商家报价？"), nullptr,
                                          QStringLiteral("否"), {QStringLiteral("是")});
    QPointer<MCNavBaseViewController> self(screen);
    // The view model belongs to the screen, so it lives as long as self does.
    alert->setClickedHandler([self, viewModel, model](int index) {
        if (!self || index != 1)
            return;
        viewModel->priceEditRequest(model, [self](const QString& result) {
            if (!self)
                return;
            if (result != QLatin1String("YES")) {
                WNTips::showSubmitTipView(result);
                return;
            }
            self->showHUDWithState(QStringLiteral("接受报价成功"), platform::ProgressHUD::Mode::Text);
            self->hideHUD(true, 0.5);
            platform::Dispatch::after(self, 0.5, [self] {
                if (platform::NavigationController* nav = self->navigationController())
                    nav->popViewControllerAnimated(true);
            });
        });
    });
    alert->show();
}
