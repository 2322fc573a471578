#pragma once

#include "common/MCNavBaseViewController.h"

#include <QString>

// The car-source detail page ("车源详情"). For now it is the page's frame only: it takes the car it
// is opened for, and whether it was opened from a recommendation, and shows its bar. Back goes one
// screen back after a recommendation, else to the first screen of the stack.
class MCCheliangGaikuangCon : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCCheliangGaikuangCon(QObject* parent = nullptr);

    // The car source the page is for.
    QString carGUID() const { return m_carGUID; }
    void setCarGUID(const QString& carGUID) { m_carGUID = carGUID; }
    // "1" when opened from a recommended car, whose recommendation sugees names.
    QString readStr() const { return m_readStr; }
    void setReadStr(const QString& readStr) { m_readStr = readStr; }
    QString sugees() const { return m_sugees; }
    void setSugees(const QString& sugees) { m_sugees = sugees; }

    void setButtonString() override;
    void backNavButton(platform::Button* sender) override;

private:
    QString m_carGUID;
    QString m_readStr;
    QString m_sugees;
};
