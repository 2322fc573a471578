#pragma once

#include "platform/TextFieldDelegate.h"
#include "platform/View.h"

#include <QColor>
#include <QPoint>
#include <QString>

#include <functional>

namespace platform {
class Label;
class TextField;
} // namespace platform

// The body the buy, appraisal and sell forms share: white rows on a grey ground, found by tags of the
// row number n (2000 + n the row, 3000 + n a text field, 4000 + n a value or unit label, 4300 + n a
// title). A tap on a chooser row only reports the row in the observed selectString; the screen opens
// the chooser and writes the choice back.
class FormRowsView : public platform::View, public platform::TextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString selectString READ selectString WRITE setSelectString NOTIFY selectStringChanged)

public:
    static constexpr int kRowTag = 2000;
    static constexpr int kFieldTag = 3000;
    static constexpr int kValueTag = 4000;
    static constexpr int kTitleTag = 4300;
    static const QColor kGround;

    explicit FormRowsView(QWidget* parent = nullptr);

    // Row height: 55 on screens 667 or 736 points high, else 45.
    static double rowHeight();

    QString selectString() const { return m_selectString; }
    // Notifies on every set.
    void setSelectString(const QString& value);
    QString currentTextField() const { return m_currentTextField; }

    QWidget* rowView(int row) const;
    platform::Label* valueLabel(int row) const;
    platform::Label* titleLabel(int row) const;
    platform::TextField* textField(int row) const;
    // Shows a chosen value in black in a chooser row.
    void showValue(int row, const QString& value);
    // The chosen car takes the place of the car row's title and placeholder, over the whole row.
    void showCarName(int row, const QString& car);

    // A row was tapped.
    virtual void event(int row) = 0;
    using platform::View::event;

    bool textFieldShouldBeginEditing(platform::TextField* textField) override;

    // Hands each row reported in selectString to chosen, for as long as context lives, and sets
    // selectString back to its idle value. afterTap waits until the tap is over: a sheet shown inside
    // it would take the rest of the tap as its own.
    void observeRows(QObject* context, bool afterTap, std::function<void(int)> chosen);

signals:
    void selectStringChanged(const QString& value);

protected:
    // What one row shows. kind is "YES" for a chooser, else the unit after a typed field (none when
    // empty); value, when there is one, stands in the chooser's label or the field.
    struct RowText
    {
        QString image;
        QString title;
        QString kind;
        QString placeholder;
        QString value;
    };

    // Builds row `row` at y, its title tagged when tagTitle; a chooser's placeholder in
    // placeholderColour. The field of a typed row, if any.
    platform::TextField* addRow(double y, int row, const RowText& text, const QColor& placeholderColour,
                                double fieldHeight, bool tagTitle = true);
    // Editing ends on any tap; a chooser row then flashes and is reported.
    void tapRow(int row, bool chooser);

private:
    QString m_selectString;
    QString m_currentTextField;
    QPoint m_tapInRow;
};
