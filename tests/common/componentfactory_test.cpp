/*
 * Exercises the factory functions that build widgets from a frame, styling and an optional
 * superview. A table of closures runs the overloads through one shared contract: with a superview
 * the new widget is parented, shown and on top, and without one it is just returned for the caller
 * to own. The tests after it look at single kinds of widget for what the table leaves out, such as
 * defaults, the strike line, state-dependent titles and the lifetime of a button's target.
 */
#include "common/ComponentFactory.h"
#include "platform/Font.h"
#include "platform/TextFieldDelegate.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::Button;
using Factory = ComponentFactory;

namespace {

// Shared by all entries so that one set of expected numbers fits them. The blue and text-only
// buttons take just the width and the top left corner and get no height from here, which is why
// the common test compares x, y and width but not height.
const QRectF kFrame(10, 20, 120, 40);

class NoopFieldDelegate : public platform::TextFieldDelegate
{};

// One way of calling the factory: the name goes into failure messages, and make builds a fresh
// widget on each call, with null meaning no superview.
struct Member
{
    const char* name;
    std::function<QWidget*(QWidget* superView)> make;
};

// Returns closures, not widgets, so that the caller can build each entry both with and without a
// superview. The text field entry keeps the delegate's pointer, so the delegate must outlive the
// list and the widgets made from it. The font is captured by value because it is local to this
// function.
QList<Member> everyMember(NoopFieldDelegate* fieldDelegate)
{
    using Type = Button::Type;
    using platform::TextInputTraits;
    const QFont font = QFont();
    return {
        {"view", [](QWidget* s) { return Factory::viewWithFrame(kFrame, s); }},
        {"label",
         [](QWidget* s) { return Factory::labelWithFrame(kFrame, Qt::red, Qt::AlignLeft, std::nullopt, "a", s); }},
        {"label on colour",
         [](QWidget* s) {
             return Factory::labelWithFrame(kFrame, Qt::red, Qt::AlignLeft, std::nullopt, "a", Qt::blue, s);
         }},
        {"struck label", [](QWidget* s) { return Factory::labelWithFrame(kFrame, Qt::red, std::nullopt, "a", s); }},
        {"image view", [](QWidget* s) { return Factory::imageViewWithFrame(kFrame, QPixmap(), s); }},
        {"text field",
         [fieldDelegate](QWidget* s) {
             return Factory::textFieldWithFrame(kFrame, "p", platform::TextField::ClearButtonMode::Always, "t", Qt::red,
                                                Qt::AlignLeft, Qt::AlignVCenter, std::nullopt, QPixmap(), Qt::white,
                                                fieldDelegate, true, TextInputTraits::AutocapitalizationType::None,
                                                TextInputTraits::AutocorrectionType::No, s);
         }},
        {"button", [](QWidget* s) { return Factory::buttonWithType(Type::Custom, kFrame, nullptr, {}, s); }},
        {"image button",
         [](QWidget* s) {
             return Factory::buttonWithType(Type::Custom, kFrame, nullptr, {}, "返回", QString(), QString(), s);
         }},
        {"background button",
         [](QWidget* s) {
             return Factory::buttonWithType(Type::Custom, kFrame, nullptr, {}, 5, QStringLiteral("返回"), s);
         }},
        {"pixmap background button",
         [](QWidget* s) { return Factory::buttonWithType(Type::Custom, kFrame, nullptr, {}, 5, QPixmap(4, 4), s); }},
        {"text button",
         [font](QWidget* s) {
             return Factory::buttonWithType(Type::Custom, kFrame, nullptr, 5, {}, "t", Qt::red, font, s);
         }},
        {"two-colour button",
         [](QWidget* s) {
             // This call and the two-state one below have the same number of arguments. The type
             // of the sixth decides between them: a colour means one title with two colours, a
             // string means a second title. Spelling out QColor and QStringLiteral keeps that
             // choice clear.
             return Factory::buttonWithType(Type::Custom, kFrame, nullptr, 5, QStringLiteral("t"), QColor(Qt::red),
                                            QColor(Qt::blue), {}, s);
         }},
        {"two-state button",
         [](QWidget* s) {
             return Factory::buttonWithType(Type::Custom, kFrame, nullptr, 5, QStringLiteral("a"), QStringLiteral("b"),
                                            QColor(Qt::red), {}, s);
         }},
        {"enable/disable button",
         [](QWidget* s) {
             return Factory::buttonWithType(Type::Custom, kFrame, nullptr, 5, "on", "off", Qt::red, Qt::gray, QString(),
                                            QString(), {}, s);
         }},
        {"table",
         [](QWidget* s) {
             return Factory::tableViewWithFrame(kFrame, platform::TableView::Style::Plain, nullptr, nullptr, s);
         }},
        {"scroll view", [](QWidget* s) { return Factory::scrollViewWithFrame(kFrame, QSizeF(120, 400), nullptr, s); }},
        {"web view", [](QWidget* s) { return Factory::webViewWithFrame(kFrame, nullptr, s); }},
        {"blue button",
         [](QWidget* s) { return Factory::blueStyleButtonWithWidth(120, kFrame.topLeft(), "b", nullptr, {}, s); }},
        {"text-only button",
         [](QWidget* s) { return Factory::textStyleButtonWithWidth(120, kFrame.topLeft(), "t", nullptr, {}, s); }},
        {"text view",
         [font](QWidget* s) {
             return Factory::textViewWithFrame(
                 kFrame, Qt::white, true, true, nullptr, font, TextInputTraits::ReturnKeyType::Done,
                 TextInputTraits::KeyboardType::Default, Qt::AlignLeft, 0, Qt::black, "t", Qt::gray, 1, s);
         }},
    };
}

TEST(ComponentFactoryTest, EveryMemberAddsToAGivenSuperviewOnTopAndOtherwiseOnlyReturns)
{
    // Declared before superView, so it is destroyed after the text field that points to it.
    NoopFieldDelegate delegate;
    QWidget superView;
    superView.resize(375, 667);
    // Shown before anything is added. Qt does not show a child that joins a visible parent by
    // itself, so a visible widget below proves that the factory showed it.
    superView.show();
    for (const Member& member : everyMember(&delegate)) {
        SCOPED_TRACE(member.name);
        // A widget without a parent has no owner in Qt, so the test has to delete it; the placed
        // one further down belongs to superView.
        std::unique_ptr<QWidget> loose(member.make(nullptr));
        ASSERT_NE(loose, nullptr);
        EXPECT_EQ(loose->parentWidget(), nullptr);

        QWidget* placed = member.make(&superView);
        EXPECT_EQ(placed->parentWidget(), &superView);
        // Qt keeps children in stacking order, so the last child is the topmost. Widgets of
        // earlier entries are still there, which makes this a real check from the second entry on.
        EXPECT_EQ(superView.children().last(), placed);
        EXPECT_TRUE(placed->isVisible());
        EXPECT_EQ(placed->x(), 10);
        EXPECT_EQ(placed->y(), 20);
        EXPECT_EQ(placed->width(), 120);
    }
}

TEST(ComponentFactoryTest, LabelsApplyOnlyWhatIsGivenStayClearAndShowPlainText)
{
    // An untouched label supplies the defaults, so the test need not know the platform's own
    // colour, font or alignment.
    const platform::Label reference;
    // An invalid colour, empty alignment and missing font each mean "not given" and must leave the
    // label as it was. The tags in the text would be lost if the label guessed its format.
    std::unique_ptr<platform::Label> plain(
        Factory::labelWithFrame(kFrame, QColor(), {}, std::nullopt, QStringLiteral("<b>粗</b>"), nullptr));
    EXPECT_EQ(plain->textColor(), reference.textColor());
    EXPECT_EQ(plain->alignment(), reference.alignment());
    EXPECT_EQ(plain->font(), reference.font());
    EXPECT_FALSE(plain->autoFillBackground());
    EXPECT_EQ(plain->textFormat(), Qt::PlainText);

    std::unique_ptr<platform::Label> given(Factory::labelWithFrame(
        kFrame, QColor(51, 51, 51), Qt::AlignRight, QFont(QStringLiteral("Serif"), 9), "x", QColor(Qt::blue), nullptr));
    EXPECT_EQ(given->textColor(), QColor(51, 51, 51));
    // Right alignment was asked for alone; the vertical centring comes on top of it.
    EXPECT_EQ(given->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(given->font().family(), QStringLiteral("Serif"));
    EXPECT_EQ(given->backgroundColor(), QColor(Qt::blue));
    EXPECT_TRUE(given->autoFillBackground());
}

TEST(ComponentFactoryTest, StruckLabelDrawsItsLineOnlyInASuperview)
{
    QWidget superView;
    platform::Label* placed = Factory::labelWithFrame(kFrame, QColor(), std::nullopt, QStringLiteral("12.8万"),
                                                      &superView);
    // The strike line is a child view of the label: one pixel high, as wide as the label, at half
    // its height, 40 / 2 = 20.
    const auto lines = placed->findChildren<platform::View*>();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first()->geometry(), QRect(0, 20, 120, 1));
    EXPECT_EQ(lines.first()->backgroundColor(), QColor(Qt::black));
    EXPECT_TRUE(placed->alignment() & Qt::AlignHCenter);

    // Without a superview the same call gives the text but no line.
    std::unique_ptr<platform::Label> loose(Factory::labelWithFrame(kFrame, QColor(), std::nullopt, "x", nullptr));
    EXPECT_TRUE(loose->findChildren<platform::View*>().isEmpty());
}

TEST(ComponentFactoryTest, TextFieldAlwaysTakesSecureFlagAndDelegateWhateverTheOtherArguments)
{
    using platform::TextInputTraits;
    NoopFieldDelegate delegate;
    struct Case
    {
        const char* name;
        bool secure;
        // The two cases differ in both values at once, so neither can be a constant: a plain field
        // must end up with no delegate and the secure one with exactly the delegate passed in.
        platform::TextFieldDelegate* delegate;
    } cases[] = {{"plain, no delegate", false, nullptr}, {"secure with delegate", true, &delegate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<platform::TextField> field(Factory::textFieldWithFrame(
            kFrame, QStringLiteral("请输入手机号"), platform::TextField::ClearButtonMode::WhileEditing,
            QStringLiteral("138"), QColor(Qt::red), Qt::AlignRight, Qt::AlignVCenter, platform::Font::system(14),
            QPixmap(8, 8), QColor(Qt::white), c.delegate, c.secure, TextInputTraits::AutocapitalizationType::None,
            TextInputTraits::AutocorrectionType::No, nullptr));
        EXPECT_EQ(field->isSecureTextEntry(), c.secure);
        EXPECT_EQ(field->delegate(), c.delegate);
        EXPECT_EQ(field->placeholderText(), QStringLiteral("请输入手机号"));
        EXPECT_EQ(field->text(), QStringLiteral("138"));
        EXPECT_EQ(field->textColor(), QColor(Qt::red));
        // Tested as a flag because the alignment also holds the vertical part.
        EXPECT_TRUE(field->alignment() & Qt::AlignRight);
        EXPECT_EQ(field->clearButtonMode(), platform::TextField::ClearButtonMode::WhileEditing);
        EXPECT_EQ(field->autocorrectionType(), TextInputTraits::AutocorrectionType::No);
    }
}

TEST(ComponentFactoryTest, TwoStateButtonShowsItsSecondTitleWhenSelectedInTheSameColour)
{
    std::unique_ptr<Button> button(Factory::buttonWithType(Button::Type::Custom, kFrame, nullptr, 7,
                                                           QStringLiteral("全选"), QStringLiteral("取消全选"),
                                                           QColor(3, 180, 242), {}, nullptr));
    EXPECT_EQ(platform::tag(button.get()), 7);
    EXPECT_EQ(button->text(), QStringLiteral("全选"));
    // Just one colour is passed. It is read before the selection and compared after it, so a
    // selected state with a colour of its own would fail.
    const QColor normal = button->currentTitleColor();
    button->setSelected(true);
    EXPECT_EQ(button->text(), QStringLiteral("取消全选"));
    EXPECT_EQ(button->currentTitleColor(), normal);
    // Left alignment lets both titles start at the same place although their lengths differ.
    EXPECT_TRUE(button->contentAlignment() & Qt::AlignLeft);
}

TEST(ComponentFactoryTest, EnableDisableButtonShowsTheDisabledTitleAndColour)
{
    // Titles come first, normal then disabled, followed by their colours in the same order.
    std::unique_ptr<Button> button(Factory::buttonWithType(
        Button::Type::Custom, kFrame, nullptr, 0, QStringLiteral("接受报价"), QStringLiteral("已接受"),
        QColor(Qt::white), QColor(Qt::gray), QString(), QString(), {}, nullptr));
    EXPECT_EQ(button->text(), QStringLiteral("接受报价"));
    button->setEnabled(false);
    EXPECT_EQ(button->text(), QStringLiteral("已接受"));
    EXPECT_EQ(button->currentTitleColor(), QColor(Qt::gray));
}

TEST(ComponentFactoryTest, ButtonActionRunsOnTapOnlyWhileItsTargetLives)
{
    TestDriver::resetPlatform();
    platform::Window window;
    window.makeKeyAndVisible();
    // Held by a smart pointer so that the test can end its life while the button stays on screen.
    auto target = std::make_unique<QObject>();
    QList<Button*> senders;
    Button* button = Factory::buttonWithType(
        Button::Type::Custom, kFrame, target.get(), 1000, [&](Button* sender) { senders.append(sender); },
        QStringLiteral("确定"), Qt::white, platform::Font::system(15), &window);
    TestDriver driver(&window);

    ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
    EXPECT_EQ(senders, QList<Button*>{button});
    // The button is still found and tapped, but its action must not run once the target is gone,
    // so the count stays at one. Actions that use their target rely on this, since their pointer
    // would dangle.
    target.reset();
    ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
    EXPECT_EQ(senders.size(), 1);
}

} // namespace
