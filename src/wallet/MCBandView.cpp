/*
 * Lays out the four form rows and handles their editing as the delegate of the text fields. Ending
 * the edit of the card number starts a lookup, whose result fills the bank field and is kept for
 * the card type in bankRecord(). Keystrokes that would make a text too long are refused with a
 * tip, and the tip's state decides whether the lookup that follows may show one of its own. The
 * rows have to be created before the other methods are used, since field() gives null until then.
 */
#include "wallet/MCBandView.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/StringAdditions.h"
#include "platform/Font.h"
#include "platform/Screen.h"
#include "platform/TextAfterEdit.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

#include <QMouseEvent>

namespace {

// Takes the focus from whichever field of the key window has it; without a key window nothing
// happens.
void endEditing()
{
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
}

} // namespace

MCBandView::MCBandView(QWidget* parent)
    : platform::View(parent)
{
}

// Needs at least four names, as the keyboard setup at the end uses fields 0, 1 and 3. Call it
// once: a second call would append new fields while field() went on returning the first ones.
void MCBandView::creatViewWithNameArray(const QStringList& names, const QStringList& placeHolders)
{
    const qreal screenHeight = platform::Screen::main().height();
    // Screens 667 or 736 points high get 55 point rows, others 45. The step is one point more,
    // which leaves a thin gap between rows: the third row starts at 112 or at 92.
    const bool tall = screenHeight == 667 || screenHeight == 736;
    const qreal rowHeight = tall ? 55 : 45;
    const qreal step = tall ? 56 : 46;
    const qreal width = platform::Screen::main().width();
    const QFont font = platform::Font::system(16);
    for (int i = 0; i < names.size(); ++i) {
        auto* row = ComponentFactory::viewWithFrame(QRectF(0, i * step, width, rowHeight), this);
        row->setBackgroundColor(Qt::white);
        const QSizeF title = StringAdditions::measureTextSize(names.at(i), font, width);
        ComponentFactory::labelWithFrame(QRectF(17, 0, title.width(), rowHeight), QColor::fromRgbF(0.6, 0.6, 0.6, 0.8),
                                         Qt::AlignLeft | Qt::AlignVCenter, font, names.at(i), row);
        platform::TextField* field = ComponentFactory::textFieldWithFrame(
            QRectF(105, 2, width - 122, rowHeight), placeHolders.value(i),
            platform::TextField::ClearButtonMode::WhileEditing, QString(), Qt::black, Qt::AlignLeft, Qt::AlignVCenter,
            font, QPixmap(), QColor(), this, false, platform::TextInputTraits::AutocapitalizationType::None,
            platform::TextInputTraits::AutocorrectionType::No, row);
        // The tag carries the row index, so textFieldDidBeginEditing() can get it back by
        // subtraction: 3001 gives "1".
        platform::setTag(field, kFieldTag + i);
        m_fields.append(field);
    }
    field(CardNumber)->setKeyboardType(platform::TextInputTraits::KeyboardType::NumberPad);
    field(Holder)->setReturnKeyType(platform::TextInputTraits::ReturnKeyType::Next);
    field(Branch)->setReturnKeyType(platform::TextInputTraits::ReturnKeyType::Done);
}

void MCBandView::lookUpBank(bool tipWhenUnknown)
{
    // An empty number leaves the bank and the last result as they were; the save refuses such a
    // record before it looks at the bank.
    const QString number = field(CardNumber)->text();
    if (number.isEmpty())
        return;
    // The result is stored before it is tested, so an unknown number also drops the card type of
    // the earlier one.
    m_bankModel = shareManger.getBankInfo(number);
    if (m_bankModel) {
        field(Bank)->setText(m_bankModel->bankName);
        return;
    }
    // A bank left from an earlier number would go out with this one.
    field(Bank)->clear();
    if (tipWhenUnknown)
        m_tip.show(MCTextBankNotFound);
}

MMBankModel MCBandView::bankRecord() const
{
    MMBankModel record;
    record.cardNumber = field(CardNumber)->text();
    record.person = field(Holder)->text();
    record.bank = field(Bank)->text();
    record.bankName = field(Branch)->text();
    record.cardType = m_bankModel ? m_bankModel->bankTypeName : QString();
    return record;
}

// Fills the fields without a lookup, so the card type in bankRecord() still comes from the last
// number looked up.
void MCBandView::reloadBankView(const MMBankModel& model)
{
    field(CardNumber)->setText(model.cardNumber);
    field(Holder)->setText(model.person);
    field(Bank)->setText(model.bank);
    field(Branch)->setText(model.bankName);
}

bool MCBandView::textFieldShouldBeginEditing(platform::TextField* textField)
{
    // The bank comes from the number, so a tap on it refuses the focus and ends the current edit,
    // which looks the number up if that was the field being edited.
    if (textField == field(Bank)) {
        endEditing();
        return false;
    }
    return true;
}

void MCBandView::textFieldDidBeginEditing(platform::TextField* textField)
{
    textFieldString = QString::number(platform::tag(textField) - kFieldTag);
}

void MCBandView::textFieldDidEndEditing(platform::TextField* textField)
{
    // A tip of a refused keystroke takes the focus too; the number is looked up then, without a
    // second alert over the first.
    if (textField == field(CardNumber))
        lookUpBank(!m_quiet && !m_tip.isShowing());
}

bool MCBandView::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                               const QString& replacement)
{
    // Deletions pass without a check, so a text that is too long can still be shortened.
    if (replacement.isEmpty())
        return true;
    // The length is that of the whole text after the edit, with the replaced part taken out.
    // Pasting 2 characters at the end of a 22 character number gives 24, over the limit of 23, and
    // the whole paste is refused.
    const qsizetype after = platform::TextAfterEdit::of(textField->text(), start, length, replacement).size();
    if (textField == field(CardNumber) && after > kMaxCardNumber) {
        m_tip.show(MCTextCardNumberLengthWrong);
        return false;
    }
    if (textField == field(Holder) && after > kMaxName) {
        m_tip.show(MCTextNameTooLong);
        return false;
    }
    if (textField == field(Branch) && after > kMaxName) {
        m_tip.show(MCTextBankNameTooLong);
        return false;
    }
    return true;
}

bool MCBandView::textFieldShouldClear(platform::TextField* textField)
{
    // Clearing the number empties the other fields too, as they describe the card that number
    // belonged to. Clearing another field affects that field alone.
    if (textField == field(CardNumber)) {
        field(Holder)->clear();
        field(Bank)->clear();
        field(Branch)->clear();
    }
    return true;
}

bool MCBandView::textFieldShouldReturn(platform::TextField* textField)
{
    // Return goes from the holder straight to the branch, because the bank field between them
    // refuses the focus.
    if (textField == field(Holder))
        field(Branch)->setFocus();
    else if (textField == field(Branch))
        endEditing();
    return true;
}

void MCBandView::mousePressEvent(QMouseEvent* event)
{
    // A press on the form outside its fields ends the edit, and with it triggers the number's
    // lookup.
    endEditing();
    platform::View::mousePressEvent(event);
}
