/*
 * Builds form rows and finds them again through tags offset by the row number, so no list of rows
 * is kept. addRow wires a tap on a row to event(); tapRow, for a chooser, writes the row number to
 * selectString, and observeRows turns that change into a callback. The text returns to its idle
 * marker before the callback runs. showValue and showCarName then put the choice into the row's
 * labels.
 */
#include "common/FormRowsView.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/StringAdditions.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Observe.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

#include <QPointer>

namespace {

const QColor kGrey(153, 153, 153, 204);
const QString kChooser = QStringLiteral("YES");

} // namespace

const QColor FormRowsView::kGround(238, 239, 244);

FormRowsView::FormRowsView(QWidget* parent)
    : platform::View(parent)
{
}

double FormRowsView::rowHeight()
{
    const qreal height = platform::Screen::main().height();
    return height == 667 || height == 736 ? 55 : 45;
}

void FormRowsView::setSelectString(const QString& value)
{
    m_selectString = value;
    emit selectStringChanged(m_selectString);
}

QWidget* FormRowsView::rowView(int row) const
{
    return platform::viewWithTag(const_cast<FormRowsView*>(this), kRowTag + row);
}

platform::Label* FormRowsView::valueLabel(int row) const
{
    // In a typed row this finds the unit label, which carries the same tag, so showValue on such a
    // row would overwrite the unit.
    return qobject_cast<platform::Label*>(platform::viewWithTag(rowView(row), kValueTag + row));
}

platform::Label* FormRowsView::titleLabel(int row) const
{
    return qobject_cast<platform::Label*>(platform::viewWithTag(rowView(row), kTitleTag + row));
}

platform::TextField* FormRowsView::textField(int row) const
{
    return qobject_cast<platform::TextField*>(platform::viewWithTag(rowView(row), kFieldTag + row));
}

void FormRowsView::observeRows(QObject* context, bool afterTap, std::function<void(int)> chosen)
{
    // By value: setting the idle marker back changes the text a reference would see.
    platform::observe(this, &FormRowsView::selectStringChanged, context,
                      [this, context, afterTap, chosen = std::move(chosen)](QString value) {
                          if (value == MCStateDefault)
                              return;
                          // This set signals again from inside the handler; the nested call sees
                          // the idle marker and returns at the check above, which is what stops
                          // the recursion. For "3" the order is reset, nested return, then
                          // chosen(3).
                          setSelectString(MCStateDefault);
                          // Text that is no number would read as row 0, so only row numbers and
                          // the idle marker belong in selectString.
                          const int row = value.toInt();
                          if (afterTap)
                              platform::Dispatch::async(context, [chosen, row] { chosen(row); });
                          else
                              chosen(row);
                      });
}

void FormRowsView::showValue(int row, const QString& value)
{
    if (platform::Label* label = valueLabel(row)) {
        label->setText(value);
        label->setTextColor(Qt::black);
    }
}

void FormRowsView::showCarName(int row, const QString& car)
{
    if (platform::Label* value = valueLabel(row))
        value->hide();
    if (platform::Label* title = titleLabel(row)) {
        const qreal W = platform::Screen::main().width();
        // The title keeps its left edge at 48 and ends at W - 49, 5 points short of a chooser's
        // arrow, which starts at W - 44. It takes the full row height so that a long name can
        // wrap.
        title->setGeometry(QRectF(48, 0, W - 97, rowHeight()).toRect());
        title->setNumberOfLines(0);
        title->setTextColor(Qt::black);
        title->setText(car);
    }
}

bool FormRowsView::textFieldShouldBeginEditing(platform::TextField* textField)
{
    // The tag gives the row back: a field tagged 3002 is stored as "2".
    m_currentTextField = QString::number(platform::tag(textField) - kFieldTag);
    return true;
}

platform::TextField* FormRowsView::addRow(double y, int row, const RowText& text, const QColor& placeholderColour,
                                          double fieldHeight, bool tagTitle)
{
    const qreal W = platform::Screen::main().width();
    const double r = rowHeight();
    const QFont font = platform::Font::system(16);

    platform::View* rowWidget = ComponentFactory::viewWithFrame(QRectF(0, y, W, r), this);
    rowWidget->setBackgroundColor(Qt::white);
    platform::setTag(rowWidget, kRowTag + row);
    new platform::TapGestureRecognizer(rowWidget, [this, row](platform::TapGestureRecognizer* tap) {
        // Stored before event() runs, because tapRow compares this point with the field's place in
        // the row.
        m_tapInRow = tap->location();
        event(row);
    });

    ComponentFactory::imageViewWithFrame(QRectF(18.5, (r - 22.5) / 2, 22.5, 22.5),
                                         platform::Image::named(text.image, QSizeF(22.5, 22.5)), rowWidget);
    // The measured title width decides where the value or field begins: a title 64 wide puts it at
    // 122, which is 10 points after the title's end.
    const QSizeF titleSize = StringAdditions::measureTextSize(text.title, font, W - 17);
    const qreal w = titleSize.width();
    platform::Label* titleLabel = ComponentFactory::labelWithFrame(
        QRectF(QPointF(48, (r - titleSize.height()) / 2), titleSize), kGrey, Qt::AlignLeft | Qt::AlignVCenter, font,
        text.title, rowWidget);
    if (tagTitle)
        platform::setTag(titleLabel, kTitleTag + row);

    // The kind picks one of three layouts: a chooser with arrow and value label, a title alone
    // when it is empty, or a field followed by the kind's text as its unit. Only the last returns
    // a field, so callers must expect null.
    if (text.kind == kChooser) {
        platform::ImageView* arrow = ComponentFactory::imageViewWithFrame(
            QRectF(W - 44, (r - 44) / 2, 44, 44), platform::Image::named(QStringLiteral("展开")), rowWidget);
        arrow->setContentMode(platform::ImageView::ContentMode::Center);
        // From w + 58 this width ends at W - 44, exactly where the arrow begins.
        platform::Label* valueLabel = ComponentFactory::labelWithFrame(
            QRectF(w + 58, 0, W - w - 102, r), placeholderColour, Qt::AlignRight | Qt::AlignVCenter, font,
            text.value.isEmpty() ? text.placeholder : text.value, rowWidget);
        valueLabel->setNumberOfLines(0);
        if (!text.value.isEmpty())
            valueLabel->setTextColor(Qt::black);
        platform::setTag(valueLabel, kValueTag + row);
        return nullptr;
    }
    if (text.kind.isEmpty())
        return nullptr;
    const QSizeF unit = StringAdditions::measureTextSize(text.kind, font, W - 17);
    platform::Label* unitLabel = ComponentFactory::labelWithFrame(
        QRectF(QPointF(W - unit.width() - 17, (r - unit.height()) / 2), unit), kGrey, Qt::AlignRight | Qt::AlignVCenter,
        font, text.kind, rowWidget);
    platform::setTag(unitLabel, kValueTag + row);
    // The field ends 5 points before the unit label: its right edge is W - unit width - 22, and
    // the unit starts at W - unit width - 17.
    platform::TextField* field = ComponentFactory::textFieldWithFrame(
        QRectF(w + 58, 1, W - w - unit.width() - 80, fieldHeight), text.placeholder,
        platform::TextField::ClearButtonMode::WhileEditing, text.value, Qt::black, Qt::AlignRight, Qt::AlignVCenter,
        font, QPixmap(), QColor(), this, false, platform::TextInputTraits::AutocapitalizationType::None,
        platform::TextInputTraits::AutocorrectionType::No, rowWidget);
    platform::setTag(field, kFieldTag + row);
    return field;
}

// Relies on m_tapInRow holding the tap being handled, so it belongs inside event(); called at
// another time, it would judge by the point of an earlier tap.
void FormRowsView::tapRow(int row, bool chooser)
{
    // A click on the row's own field is how the user starts typing there; ending the editing then
    // would take back the focus the click just gave.
    if (platform::TextField* field = textField(row); !chooser && field && field->geometry().contains(m_tapInRow))
        return;
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    if (!chooser)
        return;
    if (auto* rowWidget = qobject_cast<platform::View*>(rowView(row))) {
        rowWidget->setBackgroundColor(kGround);
        // The row may be deleted within the 0.1 seconds while the form lives on, so the delayed
        // call holds a pointer that turns null with it.
        QPointer<platform::View> flashed = rowWidget;
        platform::Dispatch::after(this, 0.1, [flashed] {
            if (flashed)
                flashed->setBackgroundColor(Qt::white);
        });
    }
    // Set last, so that editing has ended and the flash is already under way when observers hear
    // of the row.
    setSelectString(QString::number(row));
}
