#pragma once

#include "common/MCNavBaseViewController.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

class MCMyCarView;
class MCMyInfoViewModel;
class MCSelectCarViewController;

// "车辆信息": shows and edits the user's car. The model comes from the car-type chain, the purchase
// date from a date sheet, the numbers are typed. Leaving with back saves the car when a field
// changed, and the screen closes once the save went through.
class MCMyCarViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCMyCarViewController(QObject* parent = nullptr);
    ~MCMyCarViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void retry() override;
    void backNavButton(platform::Button* sender) override;

    void request();
    void changeDataFunc();

    MCMyCarView* myCarView() const { return m_myCarView; }
    MCMyInfoViewModel* viewModel() const { return myInfoViewModel; }

private:
    void setUI();
    void textFeildSignal(const QString& value);

    MCMyInfoViewModel* myInfoViewModel = nullptr;
    MCMyCarView* m_myCarView = nullptr;
    QPointer<MCSelectCarViewController> selectCarVC;
    bool m_carTypeAsked = false;
    QString selectCarID;
    qint64 labelTag = -1;
    QDateTime saveDate;
    QString m_dateString;
};
