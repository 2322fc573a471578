#pragma once

#include "platform/TextFieldDelegate.h"
#include "platform/View.h"
#include "wallet/BankModel.h"
#include "wallet/BankShareManager.h"
#include "wallet/InputTip.h"
#include "wallet/MMBankModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class TextField;
}

// The add-card form: card number, holder, the bank found from the number (not editable) and the
// branch, tagged 3000 to 3003. The bank is looked up when the number's editing ends; a number no
// rule knows clears the bank.
class MCBandView : public platform::View, public platform::TextFieldDelegate
{
    Q_OBJECT

public:
    enum Field { CardNumber, Holder, Bank, Branch };
    static constexpr int kFieldTag = 3000;
    static constexpr int kMaxCardNumber = 23;
    static constexpr int kMaxName = 20;

    explicit MCBandView(QWidget* parent = nullptr);

    void creatViewWithNameArray(const QStringList& names, const QStringList& placeHolders);
    // Looks the number up now; `tipWhenUnknown` shows the tip for a number no rule knows.
    void lookUpBank(bool tipWhenUnknown);
    // What the four fields hold, with the type of the last lookup.
    MMBankModel bankRecord() const;
    void reloadBankView(const MMBankModel& model);

    platform::TextField* field(Field which) const { return m_fields.value(which); }
    const std::optional<BankModel>& bankModel() const { return m_bankModel; }
    // Lookups end without the tip while set, for the save that looks up once more itself.
    void setQuietLookup(bool quiet) { m_quiet = quiet; }

    bool textFieldShouldBeginEditing(platform::TextField* textField) override;
    void textFieldDidBeginEditing(platform::TextField* textField) override;
    void textFieldDidEndEditing(platform::TextField* textField) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;
    bool textFieldShouldClear(platform::TextField* textField) override;
    bool textFieldShouldReturn(platform::TextField* textField) override;

    QString textFieldString;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QList<platform::TextField*> m_fields;
    BankShareManager shareManger;
    std::optional<BankModel> m_bankModel;
    bool m_quiet = false;
    InputTip m_tip;
};
