#pragma once

#include <QStringList>

// The wallet home's rows: icon, title, value, height and the class name of the screen a row opens.
// Rows with no icon are separators.
class MMMyWalletViewString
{
public:
    MMMyWalletViewString();

    void setValueArrayJiFen(const QString& points, const QString& coupons, const QString& cash, const QString& cards);

    QStringList walletImageArray;
    QStringList nameArray;
    QStringList valueArray;
    QStringList walletHeightArray;
    QStringList navArray;
};
