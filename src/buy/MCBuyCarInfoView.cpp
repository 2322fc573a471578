/*
 * Builds the form's rows and notices and keeps the typed budget in the form's model. creatUI
 * stacks one row per entry of the message array, then places the notices below a gap and returns
 * the total height. Taps are passed on through tapRow, while edits of the budget are filtered as
 * they happen and stored when editing ends. The chosen values are written into the same model from
 * outside, through buyCarInfoModel.
 */
#include "buy/MCBuyCarInfoView.h"

#include "common/ComponentFactory.h"
#include "common/DecimalTextRule.h"
#include "common/MCStringDefine.h"
#include "common/StringAdditions.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"

namespace {

constexpr int kRowCount = 4;
constexpr int kBudgetDigits = 4;
constexpr int kBudgetDecimals = 2;
const QColor kGrey(153, 153, 153, 204);
const QColor kPlaceholder(202, 202, 208);
const QColor kOrange(255, 123, 50);

} // namespace

MCBuyCarInfoView::MCBuyCarInfoView(QWidget* parent)
    : FormRowsView(parent)
{
}

double MCBuyCarInfoView::rowsHeight()
{
    // Each row takes its height plus 1, the same step as in creatUI's loop. The two agree only
    // while the message array holds kRowCount entries, so change them together.
    return kRowCount * (rowHeight() + 1);
}

double MCBuyCarInfoView::creatUI()
{
    setSelectString(MCStateDefault);
    setBackgroundColor(kGround);
    const MMBuyCarMessageString& texts = m_buyCarMessageString;
    const qreal W = platform::Screen::main().width();
    const double r = rowHeight();
    const QFont font = platform::Font::system(16);

    double y = 0;
    for (int i = 0; i < texts.baseMessageArray.size(); ++i) {
        // The loop is bounded by the message array alone; value() gives an empty string where one
        // of the other arrays is shorter, while at() would be out of range there.
        const RowText text{texts.baseImageArray.value(i), texts.baseMessageArray.at(i), texts.baseNextArray.value(i),
                           texts.basePHArray.value(i), QString()};
        // addRow's result may be null, so the keyboard is set only where the row has a text field.
        if (platform::TextField* field = addRow(y, i, text, kPlaceholder, r - 2))
            field->setKeyboardType(platform::TextInputTraits::KeyboardType::DecimalPad);
        y += r + 1;
    }

    // The notices, the first three starting where the third one is centred.
    const QStringList& notes = texts.messageArray;
    const QFont bigFont = platform::Font::system(25);
    const QSizeF line1 = StringAdditions::measureTextSize(notes.value(0), font, W - 34);
    const QSizeF line2 = StringAdditions::measureTextSize(notes.value(1), bigFont, W - 34);
    const QSizeF line3 = StringAdditions::measureTextSize(notes.value(2), font, W - 34);
    const qreal x = (W - line3.width()) / 2;
    // The controller puts its button bar 300 above the height returned here, counted from the end.
    // Taller notices therefore bring the bar closer to them, and this gap has to leave room for
    // it.
    y += 170;
    ComponentFactory::labelWithFrame(QRectF(QPointF(x, y), QSizeF(W - x, line1.height())), kOrange,
                                     Qt::AlignLeft | Qt::AlignVCenter, font, notes.value(0), this);
    y += line1.height() + 5;
    ComponentFactory::labelWithFrame(QRectF(QPointF(x, y), QSizeF(W - x, line2.height())), kOrange,
                                     Qt::AlignLeft | Qt::AlignVCenter, bigFont, notes.value(1), this);
    y += line2.height() + 5;
    ComponentFactory::labelWithFrame(QRectF(QPointF(x, y), line3), kGrey, Qt::AlignLeft | Qt::AlignVCenter, font,
                                     notes.value(2), this);
    y += line3.height() + 35;
    const QSizeF line4 = StringAdditions::measureTextSize(notes.value(3), font, W - 34);
    platform::Label* last = ComponentFactory::labelWithFrame(QRectF(17, y, W - 34, line4.height()), kGrey,
                                                             Qt::AlignLeft | Qt::AlignTop, font, notes.value(3), this);
    last->setNumberOfLines(0);
    return y + line4.height() + 25;
}

platform::TextField* MCBuyCarInfoView::budgetField() const
{
    return textField(Budget);
}

void MCBuyCarInfoView::event(int row)
{
    // The flag is false for the budget alone, the one row that is typed in rather than chosen.
    tapRow(row, row != Budget);
}

void MCBuyCarInfoView::textFieldDidEndEditing(platform::TextField* textField)
{
    // A field's tag is kFieldTag plus its row, so the budget's is kFieldTag + 3; other fields
    // leave the price as it is.
    if (platform::tag(textField) == kFieldTag + Budget)
        m_buyCarInfoModel.setPrice(textField->text());
}

bool MCBuyCarInfoView::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                     const QString& replacement)
{
    if (platform::tag(textField) != kFieldTag + Budget)
        return true;
    // Neither a zero nor a point comes first; a deletion always goes through.
    return DecimalTextRule::allowsEdit(textField->text(), start, length, replacement, kBudgetDigits, kBudgetDecimals,
                                       false);
}
