#pragma once

#include "wallet/BankModel.h"

#include <QString>

#include <optional>

// Finds the bank and the card type of a card number from the rules of the "bank" list, first match
// wins. The rules are shared by every manager; making one reads the list again.
class BankShareManager
{
public:
    BankShareManager();

    static BankShareManager& shareManager();

    // Rereads the list into the shared table; a missing list leaves no rules.
    void realocalPlist();

    std::optional<BankModel> getBankInfo(const QString& cardNumber) const;
    static QString getBankTypeName(const QString& code);

    static QString resourcePath();
    // Tests read another list.
    static void setResourcePathForTesting(const QString& path);
};
