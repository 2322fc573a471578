/*
 * Turns one argument list into one configured platform view. Most views are created without a
 * parent, given their settings and then handed to place(), which parents, sizes and shows them.
 * Buttons go the other way: makeButton() wires the action and places the button first, and the
 * overloads add tag, titles and pictures afterwards. The class keeps no state, so calls do not
 * depend on each other. Where an argument may be left out, isNull() decides for texts and pixmaps,
 * isValid() for colours and std::optional for fonts, so an empty but non-null text counts as
 * given.
 */
#include "common/ComponentFactory.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "platform/ViewTag.h"
#include "platform/WebView.h"

#include <QPalette>

using platform::Button;

namespace {

// Qt keeps horizontal and vertical alignment in separate bits, so this flag can be joined to a
// horizontal one without disturbing it.
constexpr Qt::Alignment kVertical = Qt::AlignVCenter;

// Labels centre their text vertically whatever the horizontal alignment.
Qt::Alignment labelAlignment(Qt::Alignment horizontal)
{
    // The mask drops a vertical flag passed by the caller, so AlignLeft | AlignTop becomes
    // AlignLeft | AlignVCenter. Without it two vertical flags could be set at once.
    return (horizontal & Qt::AlignHorizontal_Mask) | kVertical;
}

// Common first step of the button functions. With a superview the button is already shown when
// this returns, so whatever a caller sets afterwards changes a visible button.
Button* makeButton(ComponentFactory::ButtonType type, const QRectF& frame, QObject* target,
                   ComponentFactory::Action action, QWidget* superView)
{
    auto* button = new Button(type);
    // The action is moved into the button and must not be used again in this function.
    button->addTarget(target, std::move(action));
    ComponentFactory::place(button, frame, superView);
    return button;
}

// Tests for null rather than empty: QString() skips the call, while a non-null empty name is still
// looked up.
void setImageNamed(Button* button, const QString& name, Button::State state)
{
    if (!name.isNull())
        button->setImage(platform::Image::named(name), state);
}

// Same null rule as setImageNamed(), but the picture is requested at a given size; the callers
// here pass the button's frame size.
void setBackgroundNamed(Button* button, const QString& name, Button::State state, const QSizeF& size)
{
    if (!name.isNull())
        button->setBackgroundImage(platform::Image::named(name, size), state);
}

} // namespace

// Works for new views and for views that already have a parent. A null superView keeps the
// existing parent, stacking order and visibility, and changes just the geometry.
void ComponentFactory::place(QWidget* view, const QRectF& frame, QWidget* superView)
{
    // Parenting has to come before the geometry, because QWidget::setParent() moves the widget to
    // (0, 0) in its new parent and also hides it.
    if (superView)
        view->setParent(superView);
    // Widget geometry is in whole units, so toRect() rounds: a frame at x 10.6 puts the view at
    // 11.
    view->setGeometry(frame.toRect());
    if (superView) {
        // New children of one superview stack in call order, the latest on top.
        view->raise();
        // Needed after setParent(), which leaves the widget hidden. It stays inside the superview
        // branch because showing a widget without a parent would open it as a separate window.
        view->show();
    }
}

platform::View* ComponentFactory::viewWithFrame(const QRectF& frame, QWidget* supperView)
{
    auto* view = new platform::View;
    // No colour is set before this, so the background is the one platform::View starts with.
    place(view, frame, supperView);
    return view;
}

platform::Label* ComponentFactory::labelWithFrame(const QRectF& frame, const QColor& textColor,
                                                  Qt::Alignment textAlignment, const std::optional<QFont>& font,
                                                  const QString& text, QWidget* supperView)
{
    // The invalid QColor() stands for "no background given", which the full overload turns into
    // transparent.
    return labelWithFrame(frame, textColor, textAlignment, font, text, QColor(), supperView);
}

platform::Label* ComponentFactory::labelWithFrame(const QRectF& frame, const QColor& textColor,
                                                  Qt::Alignment textAlignment, const std::optional<QFont>& font,
                                                  const QString& text, const QColor& backgroundColor,
                                                  QWidget* supperView)
{
    auto* label = new platform::Label;
    // QColor() is invalid, so a caller passes it to keep the label's own text colour.
    if (textColor.isValid())
        label->setTextColor(textColor);
    // Looks at the horizontal bits alone: AlignVCenter by itself counts as not given, and the
    // label then keeps the alignment it was created with.
    if (textAlignment & Qt::AlignHorizontal_Mask)
        label->setAlignment(labelAlignment(textAlignment));
    if (!text.isNull())
        label->setText(text);
    // QFont has no null value, which is why the font comes as an optional.
    if (font)
        label->setFont(*font);
    // Runs in both cases, unlike the settings above, so a label from this factory does not depend
    // on the default background of platform::Label.
    label->setBackgroundColor(backgroundColor.isValid() ? backgroundColor : QColor(Qt::transparent));
    place(label, frame, supperView);
    return label;
}

platform::Label* ComponentFactory::labelWithFrame(const QRectF& frame, const QColor& textColor,
                                                  const std::optional<QFont>& font, const QString& text,
                                                  QWidget* supperView)
{
    // The label must be placed before the line is made, since the line takes its measures from the
    // label's rounded geometry.
    platform::Label* label = labelWithFrame(frame, textColor, Qt::AlignHCenter, font, text, supperView);
    if (supperView) {
        // As a child of the label the line moves and is destroyed with it. Its geometry is
        // computed once, so code that resizes the label later has to adjust the line too.
        auto* line = new platform::View(label);
        line->setBackgroundColor(Qt::black);
        // Integer division: a label 21 high gets its line at y 10, one 20 high also at y 10.
        line->setGeometry(0, label->height() / 2, label->width(), 1);
        // The label is already shown at this point, and Qt does not show a child added to a
        // visible parent until asked.
        line->show();
    }
    return label;
}

platform::ImageView* ComponentFactory::imageViewWithFrame(const QRectF& frame, const QPixmap& image,
                                                          QWidget* supperView)
{
    auto* imageView = new platform::ImageView;
    // The frame alone decides the size of the view; the pixmap's own size is not consulted.
    if (!image.isNull())
        imageView->setImage(image);
    place(imageView, frame, supperView);
    return imageView;
}

platform::TextField* ComponentFactory::textFieldWithFrame(
    const QRectF& frame, const QString& placeHolder, platform::TextField::ClearButtonMode clearButtonMode,
    const QString& text, const QColor& textColor, Qt::Alignment textAlignment, Qt::Alignment contentVerticalAlignment,
    const std::optional<QFont>& textFont, const QPixmap& backGround, const QColor& backgroundColor,
    platform::TextFieldDelegate* delegate, bool isSecurty,
    platform::TextInputTraits::AutocapitalizationType autoCapitalizationType,
    platform::TextInputTraits::AutocorrectionType autoCorrectionType, QWidget* supperView)
{
    using platform::TextInputTraits;
    // The field has no parent until place() at the end, so with a superview it first appears fully
    // configured.
    auto* field = new platform::TextField;
    // Never doubles as "not given": the setter is skipped and the field keeps its initial mode.
    if (clearButtonMode != platform::TextField::ClearButtonMode::Never)
        field->setClearButtonMode(clearButtonMode);
    if (backgroundColor.isValid())
        field->setBackgroundColor(backgroundColor);
    if (!placeHolder.isNull())
        field->setPlaceholderText(placeHolder);
    if (!text.isNull())
        field->setText(text);
    if (textColor.isValid())
        field->setTextColor(textColor);
    // Joins the requested horizontal bits with the vertical bits the field already has. AlignRight
    // on a field at AlignLeft | AlignVCenter gives AlignRight | AlignVCenter; passing AlignRight
    // alone would lose the vertical part.
    if (textAlignment & Qt::AlignHorizontal_Mask)
        field->setAlignment((textAlignment & Qt::AlignHorizontal_Mask) | (field->alignment() & Qt::AlignVertical_Mask));
    if (textFont)
        field->setFont(*textFont);
    // The mask serves as a test here; the whole argument is passed on, including horizontal bits
    // if it has some.
    if (contentVerticalAlignment & Qt::AlignVertical_Mask)
        field->setContentVerticalAlignment(contentVerticalAlignment);
    if (!backGround.isNull())
        field->setBackground(backGround);
    // None here and Default below are the skipped values, in the same way as Never for the clear
    // button.
    if (autoCapitalizationType != TextInputTraits::AutocapitalizationType::None)
        field->setAutocapitalizationType(autoCapitalizationType);
    if (autoCorrectionType != TextInputTraits::AutocorrectionType::Default)
        field->setAutocorrectionType(autoCorrectionType);
    field->setSecureTextEntry(isSecurty);
    // Attached after the initial text and styling, so this delegate is not yet set while those
    // setters run.
    field->setDelegate(delegate);
    place(field, frame, supperView);
    return field;
}

Button* ComponentFactory::buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, Action action,
                                         QWidget* supperView)
{
    return makeButton(type, frame, taget, std::move(action), supperView);
}

Button* ComponentFactory::buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, Action action,
                                         const QString& imageForNormal, const QString& imageForDisable,
                                         const QString& imageForSelect, QWidget* supperView)
{
    Button* button = makeButton(type, frame, taget, std::move(action), supperView);
    // The three states are handled separately, so a null name for one does not stop the others
    // from being set.
    setImageNamed(button, imageForNormal, Button::State::Normal);
    setImageNamed(button, imageForDisable, Button::State::Disabled);
    setImageNamed(button, imageForSelect, Button::State::Selected);
    return button;
}

Button* ComponentFactory::buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, Action action, int tag,
                                         const QString& setBackgroundImage, QWidget* supperView)
{
    Button* button = makeButton(type, frame, taget, std::move(action), supperView);
    // Set without a test, so a tag of 0 is written as well.
    platform::setTag(button, tag);
    // The picture is requested at the exact frame size, while the button itself has the rounded
    // geometry from place().
    setBackgroundNamed(button, setBackgroundImage, Button::State::Normal, frame.size());
    return button;
}

Button* ComponentFactory::buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, Action action, int tag,
                                         const QPixmap& setBackgroundImage1, QWidget* supperView)
{
    Button* button = makeButton(type, frame, taget, std::move(action), supperView);
    platform::setTag(button, tag);
    // The pixmap is handed over as it is; unlike the overload that takes a name, no target size is
    // involved.
    if (!setBackgroundImage1.isNull())
        button->setBackgroundImage(setBackgroundImage1, Button::State::Normal);
    return button;
}

Button* ComponentFactory::buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, int tag, Action action,
                                         const QString& title, const QColor& titleColor, const QFont& font,
                                         QWidget* supperView)
{
    Button* button = makeButton(type, frame, taget, std::move(action), supperView);
    platform::setTag(button, tag);
    // Title, font and colour are passed on unchecked, so a null title or an invalid colour reaches
    // the button's setters.
    button->setTitle(title, Button::State::Normal);
    button->setTitleFont(font);
    button->setTitleColor(titleColor, Button::State::Normal);
    return button;
}

Button* ComponentFactory::buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, int tag,
                                         const QString& title, const QColor& normalColor, const QColor& selectColor,
                                         Action action, QWidget* supperView)
{
    Button* button = makeButton(type, frame, taget, std::move(action), supperView);
    platform::setTag(button, tag);
    button->setTitle(title, Button::State::Normal);
    button->setTitleColor(normalColor, Button::State::Normal);
    // Selected gets a colour of its own but no title of its own; the title above is registered for
    // Normal.
    button->setTitleColor(selectColor, Button::State::Selected);
    return button;
}

Button* ComponentFactory::buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, int tag,
                                         const QString& title1, const QString& title2, const QColor& titleColor,
                                         Action action, QWidget* supperView)
{
    Button* button = makeButton(type, frame, taget, std::move(action), supperView);
    platform::setTag(button, tag);
    button->setTitle(title1, Button::State::Normal);
    // Nothing here selects the button, so the owner has to change its state for title2 to take
    // effect.
    button->setTitle(title2, Button::State::Selected);
    // Left alignment lets both titles start at the same x although their lengths may differ.
    button->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    button->setTitleColor(titleColor, Button::State::Normal);
    // The colour is registered for each state explicitly, so the selected title does not rely on
    // how the button treats a state without a colour.
    button->setTitleColor(titleColor, Button::State::Selected);
    return button;
}

Button* ComponentFactory::buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, int tag,
                                         const QString& enableTitle, const QString& disableTitle,
                                         const QColor& enableTitleColor, const QColor& disableTitleColor,
                                         const QString& enableBackGroundImage, const QString& disableBackGroundImage,
                                         Action action, QWidget* supperView)
{
    Button* button = makeButton(type, frame, taget, std::move(action), supperView);
    button->setContentAlignment(Qt::AlignCenter);
    // Here 0 means "no tag" and is skipped, whereas the other tagged overloads write it.
    if (tag != 0)
        platform::setTag(button, tag);
    // Each setting below has its own test, so a caller may give, say, a disabled colour without a
    // disabled title.
    if (!enableTitle.isNull())
        button->setTitle(enableTitle, Button::State::Normal);
    if (!disableTitle.isNull())
        button->setTitle(disableTitle, Button::State::Disabled);
    if (enableTitleColor.isValid())
        button->setTitleColor(enableTitleColor, Button::State::Normal);
    if (disableTitleColor.isValid())
        button->setTitleColor(disableTitleColor, Button::State::Disabled);
    // Both pictures are requested at the same size, so the background keeps its measures when the
    // button is enabled or disabled.
    setBackgroundNamed(button, enableBackGroundImage, Button::State::Normal, frame.size());
    setBackgroundNamed(button, disableBackGroundImage, Button::State::Disabled, frame.size());
    return button;
}

platform::TableView* ComponentFactory::tableViewWithFrame(const QRectF& frame, platform::TableView::Style style,
                                                          platform::TableViewDelegate* delegate,
                                                          platform::TableViewDataSource* dataSource,
                                                          QWidget* supperView)
{
    // The style goes in through the constructor, before the delegate and data source are known.
    auto* table = new platform::TableView(style);
    table->setDelegate(delegate);
    table->setDataSource(dataSource);
    table->setBackgroundColor(Qt::transparent);
    table->setShowsVerticalScrollIndicator(false);
    // Placed last, so the delegate and data source are in place before the table is shown.
    place(table, frame, supperView);
    return table;
}

platform::ScrollView* ComponentFactory::scrollViewWithFrame(const QRectF& frame, const QSizeF& contentSize,
                                                            platform::ScrollViewDelegate* delegate, QWidget* supperView)
{
    auto* scroll = new platform::ScrollView;
    scroll->setDelegate(delegate);
    // Just the vertical indicator is turned off; the horizontal one keeps its default.
    scroll->setShowsVerticalScrollIndicator(false);
    // Independent of the frame: a content of 600 in a frame 300 wide leaves 300 to scroll.
    scroll->setContentSize(contentSize);
    place(scroll, frame, supperView);
    return scroll;
}

platform::WebView* ComponentFactory::webViewWithFrame(const QRectF& frame, platform::WebViewDelegate* delegate,
                                                      QWidget* supperView)
{
    auto* web = new platform::WebView;
    web->setScalesPageToFit(true);
    web->setShowsScrollIndicators(false);
    web->setDelegate(delegate);
    // A modified copy is needed because palette() gives read-only access; nothing changes until
    // setPalette() below.
    QPalette palette = web->palette();
    // Base is the role with which Qt scroll areas fill their viewport.
    palette.setColor(QPalette::Base, Qt::transparent);
    web->setPalette(palette);
    // Stops Qt from filling the viewport before the content is painted, so what lies behind the
    // page can show through.
    web->viewport()->setAutoFillBackground(false);
    // No shadow pictures around the page.
    const auto pictures = web->viewport()->findChildren<platform::ImageView*>(Qt::FindDirectChildrenOnly);
    // The pictures are hidden, not deleted, and stay owned by the viewport. Image views nested
    // deeper, or added after this call, are not touched.
    for (platform::ImageView* picture : pictures)
        picture->hide();
    place(web, frame, supperView);
    return web;
}

Button* ComponentFactory::blueStyleButtonWithWidth(qreal width, const QPointF& origin, const QString& title,
                                                   QObject* taget, Action action, QWidget* inView)
{
    // The height is fixed, so a width of 200 at (10, 20) gives the frame (10, 20, 200, 45). The
    // styling below follows after the button has been placed.
    Button* button = makeButton(ButtonType::Custom, QRectF(origin, QSizeF(width, 45)), taget, std::move(action),
                                inView);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setContentAlignment(Qt::AlignCenter);
    button->setBackgroundColor(QColor(79, 193, 233));
    button->setCornerRadius(5);
    button->setBorder(1, QColor(213, 213, 213));
    return button;
}

Button* ComponentFactory::textStyleButtonWithWidth(qreal width, const QPointF& origin, const QString& title,
                                                   QObject* taget, Action action, QWidget* inView)
{
    // Same sequence as the blue button, with a height of 30 and without corner radius or border.
    Button* button = makeButton(ButtonType::Custom, QRectF(origin, QSizeF(width, 30)), taget, std::move(action),
                                inView);
    button->setTitle(title);
    button->setTitleColor(QColor(170, 170, 170));
    button->setContentAlignment(Qt::AlignCenter);
    button->setBackgroundColor(Qt::transparent);
    return button;
}

platform::TextView* ComponentFactory::textViewWithFrame(
    const QRectF& frame, const QColor& backgroudColor, bool scrolState, bool editable,
    platform::TextViewDelegate* delegate, const QFont& font, platform::TextInputTraits::ReturnKeyType returnKeyType,
    platform::TextInputTraits::KeyboardType keyBoardType, Qt::Alignment textAlignment, int dataDetectorTyeps,
    const QColor& textColor, const QString& text, const QColor& borderColor, qreal borderWidth, QWidget* subView)
{
    // No argument is tested for "not given" here, so null texts and invalid colours go straight to
    // the setters. Callers must supply a sensible value for each.
    auto* textView = new platform::TextView;
    textView->setBackgroundColor(backgroudColor);
    textView->setScrollEnabled(scrolState);
    textView->setEditable(editable);
    // Attached before the text is set, the reverse of textFieldWithFrame(), so setText() below
    // runs with the delegate in place.
    textView->setDelegate(delegate);
    textView->setFont(font);
    textView->setReturnKeyType(returnKeyType);
    textView->setKeyboardType(keyBoardType);
    textView->setTextAlignment(textAlignment);
    textView->setDataDetectorTypes(dataDetectorTyeps);
    textView->setTextColor(textColor);
    textView->setText(text);
    // setBorder() takes the width first, while this function's parameters have the colour first.
    textView->setBorder(borderWidth, borderColor);
    // subView is used as the superview: the text view becomes its child.
    place(textView, frame, subView);
    return textView;
}
