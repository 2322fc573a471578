#pragma once

#include "common/MCNavBaseViewController.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class TRQHttpApi;

// The instalment page of a car ("分期付款"): down payment and loan, the terms, monthly payment and
// interest, and three notes, the first of which splits the down payment into the car's price and
// interest. The figures (service 30325) are asked for on every appearance; each answer's content
// takes the place of the one before, and a failure offers the retry button.
class MCFeiQiCOnController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCFeiQiCOnController(QObject* parent = nullptr);
    ~MCFeiQiCOnController() override;

    QString PayGuid() const { return m_payGuid; }
    void setPayGuid(const QString& payGuid) { m_payGuid = payGuid; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setButtonString() override;
    void retry() override;

    void requestInfo();
    const QVariantMap& infoDict() const { return m_infoDict; }
    QWidget* content() const { return m_content; }

    // The first note's two figures in 万元, "%.03f": the car's price and the interest within the
    // down payment; "--" for both when the loan and the interest are both 0.
    struct Split
    {
        QString carPrice;
        QString interest;
    };
    static Split downPaymentSplit(const QString& firstpayment, const QString& loan, const QString& interest);

private:
    void createContent();

    QString m_payGuid;
    std::unique_ptr<TRQHttpApi> m_httpApi;
    QVariantMap m_infoDict;
    QStringList m_titleArr;
    QPointer<QWidget> m_content;
};
