#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/AlertView.h"
#include "sell/MMSaleCarIndexModel.h"

#include <QPointer>

class MCCarMessageViewController;
class MCCarUploadPhotoViewController;
class MCSaleCarIndexView;
class MCSaleCarViewModel;

// The sell start ("我要卖车"): the server's banner and note above the selling steps, and "立即卖车",
// which asks how far the seller's last sale got: nothing unfinished opens an empty vehicle form; an
// order still waiting for its photos offers to go on with them or to cancel it and start afresh. The
// bar's right button opens the sale records. The body is built once, after the start content came.
class MCSaleCarIndexViewController : public MCNavBaseViewController, public platform::AlertViewDelegate
{
    Q_OBJECT

public:
    explicit MCSaleCarIndexViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void setScrollViewAndButton() override;
    void retry() override;
    void rightBarButton(platform::Button* sender) override;

    // 30106, the start content.
    void request();
    void creatUI();
    // The "立即卖车" action.
    void saleCar();
    void showAlertView();
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

    MCSaleCarIndexView* saleCarIndexView() const { return m_saleCarIndexView; }
    QString orderGUID() const { return m_orderGUID; }

private:
    void pushForm(bool fresh);

    MCSaleCarViewModel* saleCarViewModel = nullptr;
    MMSaleCarIndexModel m_indexModel;
    QString m_orderGUID;
    MCSaleCarIndexView* m_saleCarIndexView = nullptr;
    // The form and photo screens this one opened and keeps, in the stack or not.
    QPointer<MCCarMessageViewController> carMessageViewController;
    QPointer<MCCarUploadPhotoViewController> carUploadPhotoViewContorller;
};
