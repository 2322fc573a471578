/*
 * Lays out the appraisal form's rows and the lines of text below them, and holds the request that
 * the form fills. Row texts come from parallel lists indexed by row number, and the Row enum has
 * to follow the same order. Typed mileage flows from the field through changetext() into the
 * request, while the chooser answers are written into it from outside through
 * estimateSubmitModel(). clearAllText() resets rows and request together.
 */
#include "appraisal/MCEstimateIndexView.h"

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

constexpr int kMileageDigits = 4;
constexpr int kMileageDecimals = 2;
const QColor kGrey(153, 153, 153, 204);
const QColor kPlaceholder(202, 202, 208);
const QColor kOrange(255, 123, 50);
// The entry in baseNextArray that marks a row as a chooser with a value label; other rows hold a
// text field.
const QString kChooser = QStringLiteral("YES");

} // namespace

MCEstimateIndexView::MCEstimateIndexView(QWidget* parent)
    : FormRowsView(parent)
{
}

double MCEstimateIndexView::creatUI()
{
    const MMEstimateIndexString& texts = m_estimateIndexString;
    const qreal W = platform::Screen::main().width();
    const double r = rowHeight();
    setBackgroundColor(kGround);

    double y = 0;
    // The four lists are read with the same index, so each needs an entry for every title in
    // baseMessageArray.
    for (int row = 0; row < texts.baseMessageArray.size(); ++row) {
        const RowText text{texts.baseImageArray.at(row), texts.baseMessageArray.at(row), texts.baseNextArray.at(row),
                           texts.basePHArray.at(row), QString()};
        // Only a row with a text field returns one; chooser rows give null and need no keyboard or
        // connection.
        if (platform::TextField* field = addRow(y, row, text, kPlaceholder, r)) {
            field->setKeyboardType(platform::TextInputTraits::KeyboardType::DecimalPad);
            connect(field, &QLineEdit::textChanged, this, [this] { changetext(); });
        }
        // One point more than the row height, so the ground shows through as a separating line.
        y += r + 1;
    }

    // The marketplace's words, the first three lines starting where the third is centred.
    const QStringList& lines = texts.messageArray;
    // At least four lines are read by fixed index below; a shorter list would break at().
    const qreal box = W - 80;
    const QFont small = platform::Font::system(16);
    const QFont large = platform::Font::system(25);
    const QSizeF size1 = StringAdditions::measureTextSize(lines.at(0), small, box);
    const QSizeF size2 = StringAdditions::measureTextSize(lines.at(1), large, box);
    const QSizeF size3 = StringAdditions::measureTextSize(lines.at(2), small, box);
    const QSizeF size4 = StringAdditions::measureTextSize(lines.at(3), small, W - 34);
    const qreal x = (W - size3.width()) / 2;
    // Leaves the gap in which the screen places its submit bar. The bar is positioned from the
    // returned height, so changing this or the spacings below moves it against the rows.
    y += 170;
    ComponentFactory::labelWithFrame(QRectF(QPointF(x, y), size1), kOrange, Qt::AlignLeft, small, lines.at(0), this);
    y += size1.height() + 5;
    ComponentFactory::labelWithFrame(QRectF(QPointF(x, y), size2), kOrange, Qt::AlignLeft, large, lines.at(1), this);
    y += size2.height() + 5;
    ComponentFactory::labelWithFrame(QRectF(QPointF(x, y), size3), kGrey, Qt::AlignLeft, small, lines.at(2), this);
    y += size3.height() + 35;
    platform::Label* last = ComponentFactory::labelWithFrame(QRectF(17, y, W - 34, size4.height()), kGrey,
                                                             Qt::AlignLeft, small, lines.at(3), this);
    last->setNumberOfLines(0);
    y += size4.height() + 25;

    setSelectString(MCStateDefault);
    return y;
}

void MCEstimateIndexView::clearAllText()
{
    const MMEstimateIndexString& texts = m_estimateIndexString;
    for (int row = 0; row < texts.baseMessageArray.size(); ++row) {
        if (platform::Label* title = titleLabel(row)) {
            title->setText(texts.baseMessageArray.at(row));
            title->setTextColor(kGrey);
            if (row == CarType) {
                // Back to its measured place, which a chosen car type widened.
                const QSizeF size = StringAdditions::measureTextSize(title->text(), platform::Font::system(16),
                                                                     platform::Screen::main().width() - 17);
                title->setGeometry(QRectF(QPointF(48, (rowHeight() - size.height()) / 2), size).toRect());
            }
        }
        // The same test must match how the row was built: a chooser gets its placeholder back as
        // label text, whereas a field is just emptied.
        if (texts.baseNextArray.at(row) == kChooser) {
            if (platform::Label* value = valueLabel(row)) {
                value->setText(texts.basePHArray.at(row));
                value->setTextColor(kPlaceholder);
                value->setNumberOfLines(0);
                value->show();
            }
        } else if (platform::TextField* field = textField(row)) {
            field->clear();
        }
    }
    // Emptying a filled field has already run changetext(). Replacing the whole request also drops
    // the car, city and date, which no field holds.
    m_estimateSubmitModel = MMEstimateSubmitModel();
    m_isHaveDian = false;
}

// Mileage is the one row that passes false, since its answer is typed in place and no chooser is
// needed.
void MCEstimateIndexView::event(int row)
{
    tapRow(row, row != Mileage);
}

// Reads the field itself and not a signal argument, because the end of editing calls it too.
// Before the rows exist it does nothing.
void MCEstimateIndexView::changetext()
{
    if (platform::TextField* field = textField(Mileage)) {
        m_estimateSubmitModel.kilometer = field->text();
        m_isHaveDian = field->text().contains(QLatin1Char('.'));
    }
}

void MCEstimateIndexView::textFieldDidEndEditing(platform::TextField*)
{
    changetext();
}

// Judges a complete text, while shouldChangeCharactersInRange() judges an edit before it lands.
// Both use the same two limits and must keep doing so.
bool MCEstimateIndexView::isMileageText(const QString& text)
{
    return DecimalTextRule::matches(text, kMileageDigits, kMileageDecimals, false);
}

bool MCEstimateIndexView::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                        const QString& replacement)
{
    // Fields are told apart by tag, and a field other than the mileage accepts any edit.
    if (platform::tag(textField) != kFieldTag + Mileage)
        return true;
    return DecimalTextRule::allowsEdit(textField->text(), start, length, replacement, kMileageDigits, kMileageDecimals,
                                       false);
}
