/*
 * Builds a form of stacked rows over a shared car record and reports touches through
 * currentTextField. creatUI binds the record and lays out the rows; after that, platform
 * text-field callbacks drive the view. A typed row is checked against limit on each edit and
 * stored in the record when its editing ends. The car-model and purchase-date rows only announce
 * their row number, and the owner of the view supplies their values. Because the record is shared,
 * the owner sees the typed values without copying them back.
 */
#include "profile/MCMyCarView.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/WNTips.h"
#include "platform/AlertView.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextAfterEdit.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"
#include "profile/MMMyCarViewString.h"

namespace {

const QColor kGrey = QColor::fromRgbF(0.6, 0.6, 0.6, 0.8);

} // namespace

// The result also separates typed rows from the others: 0 means no limit check and no forced
// capitals. A row given a limit here needs its own text in limitMessage, or its tip is empty.
int MCMyCarView::limit(int row)
{
    switch (row) {
    case Plate:
        return 7;
    case Vin:
        return 17;
    case Engine:
        return 20;
    default:
        return 0;
    }
}

QString MCMyCarView::limitMessage(int row)
{
    switch (row) {
    case Plate:
        return QStringLiteral("车牌号位数错误");
    case Vin:
        return QStringLiteral("车辆识别码不能大于17位");
    case Engine:
        return QStringLiteral("发机机号码不能大于20位");
    default:
        return {};
    }
}

MCMyCarView::MCMyCarView(QWidget* parent)
    : platform::View(parent)
    , m_currentTextField(MCStateDefault)
{
}

// Only screen heights of exactly 667 or 736 get 55; any other height, larger ones included, gets
// 45.
qreal MCMyCarView::rowHeight()
{
    const qreal height = platform::Screen::main().height();
    return height == 667 || height == 736 ? 55 : 45;
}

// viewHeight holds the gap above each row. Row 2 therefore starts at gaps 0, 1 and 2 plus two row
// heights, which is 90 plus the gaps when rows are 45 high.
qreal MCMyCarView::rowTop(int row)
{
    const MMMyCarViewString strings;
    qreal y = 0;
    for (int i = 0; i < row; ++i)
        y += strings.viewHeight.value(i) + rowHeight();
    return y + strings.viewHeight.value(row);
}

// The model must not be null, since its strings are read at once. Calling this again would add a
// second set of rows over the first.
void MCMyCarView::creatUI(std::shared_ptr<MMMyCarModel> model)
{
    m_myCarModel = std::move(model);
    const qreal W = platform::Screen::main().width();
    const qreal h = rowHeight();
    const MMMyCarViewString strings;
    // The order must match the Row enum. The null entry stands for CarModel, whose branch leaves
    // the loop pass before the list is read.
    const QList<QString*> values = {nullptr, &m_myCarModel->licString, &m_myCarModel->vinString,
                                    &m_myCarModel->engNoString, &m_myCarModel->buyTimeString};
    for (int i = 0; i < RowCount; ++i) {
        auto* row = ComponentFactory::viewWithFrame(QRectF(0, rowTop(i), W, h), this);
        platform::View::fillBackground(row, Qt::white);
        ComponentFactory::labelWithFrame(QRectF(17, 0, W, h), kGrey, Qt::AlignLeft | Qt::AlignVCenter,
                                         platform::Font::system(16), strings.titleArray.value(i), row);
        if (i == CarModel) {
            m_carLabel = ComponentFactory::labelWithFrame(QRectF(122, 0, W - 139, h), Qt::black,
                                                          Qt::AlignRight | Qt::AlignVCenter, platform::Font::system(16),
                                                          QString(), row);
            m_carLabel->setNumberOfLines(0);
            showCarName(m_myCarModel->carNameString);
            new platform::TapGestureRecognizer(
                row, [this](platform::TapGestureRecognizer*) { setCurrentTextField(QStringLiteral("0")); });
            continue;
        }
        const bool typed = limit(i) > 0;
        auto* field = ComponentFactory::textFieldWithFrame(
            QRectF(0, 0, W - 17, h), strings.placeHolder.value(i), platform::TextField::ClearButtonMode::WhileEditing,
            *values.value(i), Qt::black, Qt::AlignRight | Qt::AlignVCenter, {}, platform::Font::system(16), {}, {},
            this, false,
            typed ? platform::TextInputTraits::AutocapitalizationType::AllCharacters
                  : platform::TextInputTraits::AutocapitalizationType::Sentences,
            platform::TextInputTraits::AutocorrectionType::No, row);
        // Tags run from 3001 for Plate to 3004 for BuyTime. CarModel has a label instead of a text
        // field, so field(CarModel) gives null.
        platform::setTag(field, kFieldTag + i);
    }
}

void MCMyCarView::showCarName(const QString& name)
{
    m_carLabel->setText(name.isEmpty() ? QStringLiteral("请选择") : name);
    m_carLabel->setTextColor(name.isEmpty() ? kGrey : QColor(Qt::black));
}

platform::TextField* MCMyCarView::field(int row) const
{
    return qobject_cast<platform::TextField*>(platform::viewWithTag(const_cast<MCMyCarView*>(this), kFieldTag + row));
}

// Emits even when the value is unchanged, so that touching the same row twice in a row is reported
// twice.
void MCMyCarView::setCurrentTextField(const QString& value)
{
    m_currentTextField = value;
    emit currentTextFieldChanged(value);
}

bool MCMyCarView::textFieldShouldBeginEditing(platform::TextField* textField)
{
    const int row = platform::tag(textField) - kFieldTag;
    setCurrentTextField(QString::number(row));
    if (row != BuyTime)
        return true;
    // BuyTime never takes the keyboard. Ending the current editing here lets a typed field hand
    // its text to the record before the date is chosen.
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    return false;
}

bool MCMyCarView::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                const QString& replacement)
{
    const int row = platform::tag(textField) - kFieldTag;
    const int most = limit(row);
    // Deletions pass unchecked, so a loaded text that is already too long can still be shortened.
    if (most == 0 || replacement.isEmpty())
        return true;
    // Typed or pasted alike: an edit that would leave more than the limit is refused whole.
    const QString after = platform::TextAfterEdit::of(textField->text(), start, length, replacement.toUpper());
    // The length is that of the whole resulting text, with the selection replaced. With 6
    // characters in Plate, inserting 2 gives 8 and is refused, while replacing 1 of them by 2
    // gives 7 and passes.
    if (after.size() > most) {
        // A paste is put to the field more than once; the user hears of it once.
        if (!m_limitTip)
            m_limitTip = WNTips::showSubmitTipView(limitMessage(row));
        return false;
    }
    if (replacement != replacement.toUpper())
        textField->setText(after);
    return true;
}

// Until this runs the record still holds the earlier text, so code that reads the record must end
// editing first. BuyTime has no case because the date handler writes it directly.
void MCMyCarView::textFieldDidEndEditing(platform::TextField* textField)
{
    const QString text = textField->text();
    switch (platform::tag(textField) - kFieldTag) {
    case Plate:
        m_myCarModel->licString = text;
        break;
    case Vin:
        m_myCarModel->vinString = text;
        break;
    case Engine:
        m_myCarModel->engNoString = text;
        break;
    default:
        break;
    }
}
