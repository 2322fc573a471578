#pragma once

#include "platform/TableViewCell.h"
#include "platform/TextFieldDelegate.h"

#include <QString>

namespace platform {
class Label;
class TextField;
} // namespace platform

// The row in which the seller types an amount in 万元, under the platform's highest purchase price. The
// field only ever holds a plausible amount or nothing: a first digit of 1 to 9, at most four digits
// before the point, one point and two digits after it; the rule is held to the whole text an edit
// would leave, typed, pasted or deleted.
class MCInputPriceTableViewCell : public platform::TableViewCell, public platform::TextFieldDelegate
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 155;

    explicit MCInputPriceTableViewCell(QWidget* parent = nullptr);

    // Builds the row; the field starts with priceString.
    void creatUI(const QString& highestPrice);

    // Whether the edit (length characters from start replaced) leaves an amount the rule allows, or
    // an empty field.
    static bool acceptsAmount(const QString& text, int start, int length, const QString& replacement);
    // Whether the text is an amount the rule allows.
    static bool isAmount(const QString& text);

    // The amount as the field shows it now.
    QString priceString() const;
    void setPriceString(const QString& price) { m_priceString = price; }

    platform::TextField* textFiled() const { return m_textFiled; }
    platform::Label* caption() const { return m_caption; }

    bool shouldChangeCharactersInRange(platform::TextField* field, int start, int length,
                                       const QString& replacement) override;
    void textFieldDidEndEditing(platform::TextField* field) override;
    bool textFieldShouldReturn(platform::TextField* field) override;

signals:
    // Every change of the field's text.
    void amountChanged(const QString& amount);

private:
    QString m_priceString;
    platform::TextField* m_textFiled = nullptr;
    platform::Label* m_caption = nullptr;
};
