/*
 * Computes frames for the rows of an account form and creates the strips, icons, text fields and
 * buttons that go in them. Everything in a row takes its place from rowFrame, which rests on
 * rowHeight and so on the main screen's height; parts given the same row number therefore line up.
 * Nothing is stored, so frames are fixed when a control is made and do not follow a later change
 * of screen size. A row's strip is white and spans the full width, so addRow comes before the
 * controls that lie on it.
 */
#include "account/AccountFormLayout.h"

#include "common/ComponentFactory.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

namespace {

constexpr qreal kIconSide = 21;
// The button does not move with the number of rows. Tall rows repeat every 56 points, so five end
// at 279, just above it; short ones repeat every 46, so six end at 275.
constexpr qreal kButtonTop = 280;
constexpr qreal kButtonHeight = 44;

QSizeF screenSize()
{
    return platform::Screen::main().bounds().size();
}

bool isTall()
{
    const qreal height = screenSize().height();
    // Only these two heights count as tall; any other, larger ones included, gets the compact
    // sizes.
    return height == 667 || height == 736;
}

} // namespace

qreal AccountFormLayout::rowHeight()
{
    return isTall() ? 55 : 45;
}

QRectF AccountFormLayout::rowFrame(int row)
{
    // The extra point leaves a gap between strips where the form shows through as a dividing line.
    // On a tall screen row 2 runs from 112 to 167 and row 3 starts at 168.
    return QRectF(0, row * (rowHeight() + 1), screenSize().width(), rowHeight());
}

QPixmap AccountFormLayout::icon(const QString& name)
{
    return platform::Image::named(name, QSizeF(kIconSide, kIconSide));
}

platform::ImageView* AccountFormLayout::addRow(QWidget* form, int row, const QString& iconName)
{
    platform::View* strip = ComponentFactory::viewWithFrame(rowFrame(row), form);
    strip->setBackgroundColor(Qt::white);
    const QRectF frame = rowFrame(row);
    // The offsets centre the 21-point icon in the row: (55 - 21) / 2 = 17 and (45 - 21) / 2 = 12.
    return ComponentFactory::imageViewWithFrame(
        QRectF(kMargin, frame.top() + (isTall() ? 17 : 12), kIconSide, kIconSide), icon(iconName), form);
}

platform::TextField* AccountFormLayout::addField(QWidget* form, int row, qreal width, const QString& placeholder,
                                                 platform::TextInputTraits::KeyboardType keyboard,
                                                 platform::TextFieldDelegate* delegate, int tag)
{
    const QRectF frame = rowFrame(row);
    auto* field = new platform::TextField;
    field->setPlaceholderText(placeholder);
    field->setTextColor(Qt::black);
    field->setFont(platform::Font::system(16));
    field->setClearButtonMode(platform::TextField::ClearButtonMode::WhileEditing);
    field->setAutocorrectionType(platform::TextInputTraits::AutocorrectionType::No);
    field->setKeyboardType(keyboard);
    field->setDelegate(delegate);
    // Zero means no tag, so the field is left untagged.
    if (tag)
        platform::setTag(field, tag);
    ComponentFactory::place(field, QRectF(kFieldX, frame.top(), width, frame.height()), form);
    return field;
}

platform::Button* AccountFormLayout::addWideButton(QWidget* form, const QString& title, int tag, QObject* target,
                                                   platform::Button::Action action)
{
    platform::Button* button = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(kMargin, kButtonTop, screenSize().width() - 2 * kMargin, kButtonHeight),
        target, tag, std::move(action), title, Qt::white, platform::Font::boldSystem(18), form);
    button->setBackgroundColor(QColor(3, 180, 242));
    button->setCornerRadius(10);
    return button;
}

platform::Button* AccountFormLayout::addEyeButton(QWidget* form, int row, platform::TextField* field, int tag)
{
    const QRectF frame = rowFrame(row);
    // Centred vertically in the row, with its right edge 5 points from the row's end; a field in
    // the same row needs a width that stops short of it.
    platform::Button* button = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom,
        QRectF(frame.width() - kEyeSide - 5, frame.top() + (frame.height() - kEyeSide) / 2, kEyeSide, kEyeSide), form,
        [field](platform::Button* sender) {
            // Flipped first, because the next line reads the new state: selected means the text is
            // visible. Nothing here sets the field's starting state, so the caller must make it
            // secure to match an unselected button. The field is held by plain pointer and must
            // live as long as the button can be pressed.
            sender->setSelected(!sender->isSelected());
            field->setSecureTextEntry(!sender->isSelected());
        },
        QStringLiteral("密码不可见"), QString(), QStringLiteral("密码可见"), form);
    if (tag)
        platform::setTag(button, tag);
    return button;
}
