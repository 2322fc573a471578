/*
 * Builds the sell form's rows and keeps the record in step with what is typed or switched. creatUI
 * stacks three sections through section(), then puts a switch and a yes/no label on the rows of
 * the last one. Row numbers tie the parts together: tags are a base plus the row, and handlers
 * subtract the base to find the row again. Typed values reach the record through takeTypedValues,
 * switch answers through switchAction, and edits to the mileage pass isMileageText first.
 */
#include "sell/MCSaleCarInfoView.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/StringAdditions.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/Switch.h"
#include "platform/TextAfterEdit.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"

#include <QRegularExpression>

namespace {

// Added to the row number: the switch of row 12 has tag 5112.
constexpr int kSwitchTag = 5100;
const QColor kGrey(153, 153, 153, 204);
const QColor kMarker(255, 123, 50);
const QString kChooser = QStringLiteral("YES");

QString yesNo(bool on)
{
    return on ? QStringLiteral("(是)") : QStringLiteral("(否)");
}

} // namespace

MCSaleCarInfoView::MCSaleCarInfoView(QWidget* parent)
    : FormRowsView(parent)
{
}

double MCSaleCarInfoView::creatUI(const std::optional<MMSaleCarPrefillModel>& report)
{
    setBackgroundColor(kGround);
    const MMSaleCarBaseInfoString& texts = m_saleCarBaseInfo;
    QStringList baseValues;
    QStringList importantValues;
    if (report) {
        // The order must follow the Row enum from CarType to Mileage; the remaining rows start
        // empty. Without a report both lists stay empty and so do the rows.
        baseValues = {report->carName, report->licCity, report->licTime, report->kilometer, {}, {}, {}};
        importantValues = {{}, {}, {}};
    }
    const double r = rowHeight();
    // Each section returns the y below its last row, and the next starts 19 further down. With
    // rows 44 high and seven titles, the first ends at 26 + 7 * 45 = 341 and the second starts at
    // 360.
    double y = section(0, texts.baseTitileString, CarType, texts.baseMessageArray, texts.baseImageArray,
                       texts.basePHArray, texts.baseNextArray, baseValues);
    y = section(y + 19, texts.importantTitleString, CompulsoryInsurance, texts.importantMessageArray,
                texts.importantImageArray, texts.importantPHArray, texts.importantNextArray, importantValues);
    y = section(y + 19, texts.useTitleString, FirstSwitch, texts.useMessageArray, texts.useImageArray, {}, {}, {});

    // The switches' rows.
    const qreal W = platform::Screen::main().width();
    // Runs after section() because the switches are placed inside the row views made there.
    for (int i = 0; i < texts.useMessageArray.size(); ++i) {
        const int row = FirstSwitch + i;
        QWidget* rowWidget = rowView(row);
        const QSizeF title = StringAdditions::measureTextSize(texts.useMessageArray.at(i), platform::Font::system(16),
                                                              W - 17);
        auto* toggle = new platform::Switch(rowWidget);
        // 68 is the switch's width of 51 plus a right margin of 17; the y centres its height of 31
        // in the row.
        toggle->setGeometry(QRectF(W - 68, (r - 31) / 2, 51, 31).toRect());
        platform::setTag(toggle, kSwitchTag + row);
        // A missing default reads as an empty string and so as off.
        const bool on = texts.defaultState.value(i) == kChooser;
        toggle->setOn(on);
        platform::Label* state = ComponentFactory::labelWithFrame(QRectF(title.width() + 53, 0, 100, r), kGrey,
                                                                  Qt::AlignLeft | Qt::AlignVCenter,
                                                                  platform::Font::system(16), yesNo(on), rowWidget);
        platform::setTag(state, kValueTag + row);
        // The default is written directly, as the signal is not connected until the next
        // statement. Without this the record would lack the answer of a switch nobody touches.
        m_saleCarInfoModel.setAnswer(i, on);
        connect(toggle, &platform::Switch::valueChanged, this, [this, toggle] { switchAction(toggle); });
    }
    setSelectString(MCStateDefault);
    return y;
}

// The titles decide how many rows there are. The header takes 25 and a gap of 1, and each row its
// height plus 1.
double MCSaleCarInfoView::section(double y, const QString& title, int firstRow, const QStringList& titles,
                                  const QStringList& images, const QStringList& placeholders, const QStringList& next,
                                  const QStringList& values)
{
    const qreal W = platform::Screen::main().width();
    const double r = rowHeight();

    platform::View* header = ComponentFactory::viewWithFrame(QRectF(0, y, W, 25), this);
    header->setBackgroundColor(Qt::white);
    ComponentFactory::viewWithFrame(QRectF(10, 7, 4, 11), header)->setBackgroundColor(kMarker);
    ComponentFactory::labelWithFrame(QRectF(17, 0, W - 17, 25), kGrey, Qt::AlignLeft | Qt::AlignVCenter,
                                     platform::Font::system(14), title, header);

    y += 26;
    for (int i = 0; i < titles.size(); ++i) {
        const int row = firstRow + i;
        // QList::value gives an empty string past the end, so the other lists may be shorter than
        // the titles or empty.
        const RowText text{images.value(i), titles.at(i), next.value(i), placeholders.value(i), values.value(i)};
        // Rows without a text field give null here and need no keyboard. Mileage gets a pad with a
        // decimal point, other typed rows digits alone.
        if (platform::TextField* field = addRow(y, row, text, kGrey, r, firstRow == CarType))
            field->setKeyboardType(row == Mileage ? platform::TextInputTraits::KeyboardType::DecimalPad
                                                  : platform::TextInputTraits::KeyboardType::NumberPad);
        y += r + 1;
    }
    return y;
}

platform::Switch* MCSaleCarInfoView::switchAt(int row) const
{
    // The cast gives null when no switch is found, so callers should check the result.
    return qobject_cast<platform::Switch*>(platform::viewWithTag(rowView(row), kSwitchTag + row));
}

void MCSaleCarInfoView::takeTypedValues()
{
    // Both fields are copied whichever one ended editing, and a field that does not exist leaves
    // its value in the record alone.
    if (platform::TextField* mileage = textField(Mileage))
        m_saleCarInfoModel.setKilometerString(mileage->text());
    if (platform::TextField* transfer = textField(Transfer))
        m_saleCarInfoModel.setTransferString(transfer->text());
}

void MCSaleCarInfoView::event(int row)
{
    // True for the chooser rows 0 to 2 and 5 to 9, false for the two typed rows and for the
    // switches from 10 on.
    tapRow(row, row != Mileage && row != Transfer && row < FirstSwitch);
}

void MCSaleCarInfoView::switchAction(platform::Switch* sender)
{
    // Undoes the tag set in creatUI: 5112 gives row 12, whose answer has index 2.
    const int row = platform::tag(sender) - kSwitchTag;
    if (platform::Label* state = valueLabel(row))
        state->setText(yesNo(sender->isOn()));
    m_saleCarInfoModel.setAnswer(row - FirstSwitch, sender->isOn());
}

void MCSaleCarInfoView::textFieldDidEndEditing(platform::TextField*)
{
    takeTypedValues();
}

bool MCSaleCarInfoView::isMileageText(const QString& text)
{
    // "0.5", "1234.56" and the half-typed "12." pass; "12345", ".5" and "1.234" do not. Empty text
    // is accepted below so that the field can be cleared, and "00" is refused although the pattern
    // allows it.
    static const QRegularExpression rule(QStringLiteral("^\\d{1,4}(\\.\\d{0,2})?$"));
    return text.isEmpty() || (rule.match(text).hasMatch() && !text.startsWith(QLatin1String("00")));
}

bool MCSaleCarInfoView::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                      const QString& replacement)
{
    // The transfer count and any other field are not checked here.
    if (platform::tag(textField) != kFieldTag + Mileage)
        return true;
    // The whole text an edit leaves is checked, so a paste is held to the rule too; a text that broke it
    // already (a report's mileage) may still be shortened.
    const QString before = textField->text();
    const QString after = platform::TextAfterEdit::of(before, start, length, replacement);
    // From a prefilled "123456.789", deleting the last digit is allowed though "123456.78" still
    // breaks the rule. From a valid "1234.56", deleting the point is refused, because it would
    // leave "123456".
    return isMileageText(after) || (replacement.isEmpty() && !isMileageText(before));
}
