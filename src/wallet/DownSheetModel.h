#pragma once

#include <QString>
#include <QVariantMap>

// One account of the withdrawal sheet: a card of the card list, or one of the fixed rows, which
// carry only a bank name.
class DownSheetModel
{
public:
    static DownSheetModel heroWithDict(const QVariantMap& dict);
    void initWithDict(const QVariantMap& dict);

    // "<bank><type> (<last four>)" for a card; the bank name alone for a fixed row. A number
    // shorter than four digits shows as it is.
    QString accountText() const;

    QString bankName;
    QString cardGUID;
    QString cardNum;
    QString cardType;
    QString iconUrl;
};
