/*
 * Lays out the buy form from parallel text arrays and turns taps and typing into state that its
 * owner can read. creatUI() has to run before the row accessors can find anything, because they
 * look subviews up by the tags it gives out. A tap on a chooser goes out through selectString and
 * the choice comes back through showValue(). The budget takes another path: each change is checked
 * against a rule, and the text reaches the model when editing ends.
 */
#include "cardetail/MCBuyCarInfoView.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/StringAdditions.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

// The row index is added to each base. With four rows the ranges stay apart: row 1 is 2001, its
// value label 4001 and its title 4301.
constexpr int kRowTag = 2000;
constexpr int kFieldTag = 3000;
constexpr int kValueTag = 4000;
constexpr int kTitleTag = 4300;
constexpr int kRowCount = 4;
const QColor kGround(238, 239, 244);
const QColor kGrey(153, 153, 153, 204);
const QColor kPlaceholder(202, 202, 208);
const QColor kOrange(255, 123, 50);
// An entry of baseNextArray equal to this makes the row a chooser; any other entry is shown as the
// unit behind an input field.
const QString kChooser = QStringLiteral("YES");

} // namespace

MCBuyCarInfoView::MCBuyCarInfoView(QWidget* parent)
    : platform::View(parent)
{
}

double MCBuyCarInfoView::rowHeight()
{
    const qreal height = platform::Screen::main().height();
    return height == 667 || height == 736 ? 55 : 45;
}

double MCBuyCarInfoView::rowsHeight()
{
    // Each row is followed by a gap of one point, as in creatUI(): 4 * (45 + 1) = 184, or 4 * (55
    // + 1) = 224. creatUI() loops over baseMessageArray instead, so kRowCount has to match the
    // number of titles there.
    return kRowCount * (rowHeight() + 1);
}

void MCBuyCarInfoView::setSelectString(const QString& value)
{
    // There is no test for an equal value: a second tap on the same row has to notify again, or
    // its chooser could not be opened twice in a row.
    m_selectString = value;
    emit selectStringChanged(m_selectString);
}

double MCBuyCarInfoView::creatUI()
{
    // This emits too, so an observer that is already connected hears the default value before a
    // row exists.
    setSelectString(MCStateDefault);
    setBackgroundColor(kGround);
    const MMBuyCarMessageString& texts = m_buyCarMessageString;
    const qreal W = platform::Screen::main().width();
    const double r = rowHeight();
    const QFont font = platform::Font::system(16);

    double y = 0;
    // The titles alone set the number of rows. The other arrays are read with value(i), which
    // gives an empty text past their end instead of failing.
    for (int i = 0; i < texts.baseMessageArray.size(); ++i) {
        platform::View* rowWidget = ComponentFactory::viewWithFrame(QRectF(0, y, W, r), this);
        rowWidget->setBackgroundColor(Qt::white);
        platform::setTag(rowWidget, kRowTag + i);
        // The index is captured by value, so each recognizer reports its own row after the loop
        // has moved on.
        new platform::TapGestureRecognizer(rowWidget, [this, i](platform::TapGestureRecognizer*) { event(i); });

        ComponentFactory::imageViewWithFrame(QRectF(18.5, (r - 22.5) / 2, 22.5, 22.5),
                                             platform::Image::named(texts.baseImageArray.value(i), QSizeF(22.5, 22.5)),
                                             rowWidget);
        const QString title = texts.baseMessageArray.at(i);
        const QSizeF titleSize = StringAdditions::measureTextSize(title, font, W - 17);
        const qreal w = titleSize.width();
        platform::Label* titleLabel = ComponentFactory::labelWithFrame(
            QRectF(QPointF(48, (r - titleSize.height()) / 2), titleSize), kGrey, Qt::AlignLeft | Qt::AlignVCenter, font,
            title, rowWidget);
        platform::setTag(titleLabel, kTitleTag + i);

        const QString kind = texts.baseNextArray.value(i);
        if (kind == kChooser) {
            platform::ImageView* arrow = ComponentFactory::imageViewWithFrame(
                QRectF(W - 44, (r - 44) / 2, 44, 44), platform::Image::named(QStringLiteral("展开")), rowWidget);
            arrow->setContentMode(platform::ImageView::ContentMode::Center);
            // Starts 10 after the title and ends where the arrow begins: with W = 375 and a title
            // 64 wide it runs from 122 to 331, which is W - 44.
            platform::Label* valueLabel = ComponentFactory::labelWithFrame(
                QRectF(w + 58, 0, W - w - 102, r), kPlaceholder, Qt::AlignRight | Qt::AlignVCenter, font,
                texts.basePHArray.value(i), rowWidget);
            valueLabel->setNumberOfLines(0);
            platform::setTag(valueLabel, kValueTag + i);
        } else {
            const QSizeF unit = StringAdditions::measureTextSize(kind, font, W - 17);
            platform::Label* unitLabel = ComponentFactory::labelWithFrame(
                QRectF(QPointF(W - unit.width() - 17, (r - unit.height()) / 2), unit), kGrey,
                Qt::AlignRight | Qt::AlignVCenter, font, kind, rowWidget);
            // The unit takes the value tag, so on a typed row valueLabel() returns this unit and
            // not the input.
            platform::setTag(unitLabel, kValueTag + i);
            // The field ends at W - unit width - 22, which leaves 5 points before the unit.
            platform::TextField* field = ComponentFactory::textFieldWithFrame(
                QRectF(w + 58, 1, W - w - unit.width() - 80, r - 2), texts.basePHArray.value(i),
                platform::TextField::ClearButtonMode::WhileEditing, QString(), Qt::black, Qt::AlignRight,
                Qt::AlignVCenter, font, QPixmap(), QColor(), this, false,
                platform::TextInputTraits::AutocapitalizationType::None,
                platform::TextInputTraits::AutocorrectionType::No, rowWidget);
            platform::setTag(field, kFieldTag + i);
            field->setKeyboardType(platform::TextInputTraits::KeyboardType::DecimalPad);
        }
        y += r + 1;
    }

    // The notices, the first three starting where the third one is centred.
    const QStringList& notes = texts.messageArray;
    const QFont bigFont = platform::Font::system(25);
    const QSizeF line1 = StringAdditions::measureTextSize(notes.value(0), font, W - 34);
    const QSizeF line2 = StringAdditions::measureTextSize(notes.value(1), bigFont, W - 34);
    const QSizeF line3 = StringAdditions::measureTextSize(notes.value(2), font, W - 34);
    const qreal x = (W - line3.width()) / 2;
    y += 170;
    // The first two lines get all the room from x to the screen's edge, since either may be wider
    // than the third line that fixed x.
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
    // The lower edge of the last notice plus a margin of 25. The view does not resize itself here,
    // so the caller has to apply this height.
    return y + line4.height() + 25;
}

QWidget* MCBuyCarInfoView::rowView(int row) const
{
    // The tag search needs a non-const root, which a const accessor does not have.
    return platform::viewWithTag(const_cast<MCBuyCarInfoView*>(this), kRowTag + row);
}

platform::Label* MCBuyCarInfoView::valueLabel(int row) const
{
    // The search stays inside the row. The cast gives null for a missing widget or one of another
    // class, and showValue() relies on that.
    return qobject_cast<platform::Label*>(platform::viewWithTag(rowView(row), kValueTag + row));
}

platform::Label* MCBuyCarInfoView::titleLabel(int row) const
{
    return qobject_cast<platform::Label*>(platform::viewWithTag(rowView(row), kTitleTag + row));
}

platform::TextField* MCBuyCarInfoView::budgetField() const
{
    return qobject_cast<platform::TextField*>(platform::viewWithTag(rowView(Budget), kFieldTag + Budget));
}

void MCBuyCarInfoView::showValue(int row, const QString& value)
{
    if (platform::Label* label = valueLabel(row)) {
        label->setText(value);
        label->setTextColor(Qt::black);
    }
}

void MCBuyCarInfoView::event(int row)
{
    // Editing ends on a tap on any row, the budget row included, which goes no further: it has no
    // chooser to open.
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    if (row == Budget)
        return;
    if (auto* rowWidget = qobject_cast<platform::View*>(rowView(row))) {
        rowWidget->setBackgroundColor(kGround);
        // The row may be destroyed within the tenth of a second that the flash lasts, so the
        // delayed call holds a guarded pointer.
        QPointer<platform::View> flashed = rowWidget;
        platform::Dispatch::after(this, 0.1, [flashed] {
            if (flashed)
                flashed->setBackgroundColor(Qt::white);
        });
    }
    // The row goes out as its index in text, so City is "1". This comes last, after editing has
    // ended and the flash has begun.
    setSelectString(QString::number(row));
}

bool MCBuyCarInfoView::textFieldShouldBeginEditing(platform::TextField* textField)
{
    // Tag 3003 less the base gives "3", the budget row.
    m_currentTextField = QString::number(platform::tag(textField) - kFieldTag);
    return true;
}

void MCBuyCarInfoView::textFieldDidEndEditing(platform::TextField* textField)
{
    // The model takes the text only here, so its price lags behind the field while the user is
    // typing.
    if (platform::tag(textField) == kFieldTag + Budget)
        m_buyCarInfoModel.setPrice(textField->text());
}

bool MCBuyCarInfoView::isBudgetText(const QString& text)
{
    // "0.5", "1234.56" and "12." pass; "05", "12345", ".5" and "1.234" do not. The trailing point
    // must be allowed, because "12.5" is typed through "12.".
    static const QRegularExpression rule(QStringLiteral("^(0|[1-9]\\d{0,3})(\\.\\d{0,2})?$"));
    return text.isEmpty() || rule.match(text).hasMatch();
}

bool MCBuyCarInfoView::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                     const QString& replacement)
{
    if (platform::tag(textField) != kFieldTag + Budget)
        return true;
    // A deletion always goes through; anything typed or pasted must leave a budget the rule allows.
    if (replacement.isEmpty())
        return true;
    // The rule is tried on a copy holding the text as it would become: "7" typed after "12.5"
    // gives "12.57" and is accepted, one more digit gives three decimals and is refused.
    return isBudgetText(QString(textField->text()).replace(start, length, replacement));
}
