/*
 * Sends typed keys and clipboard pastes to text fields and a text view, and checks both the text
 * that remains and the questions the delegate was asked. FourDigits is the delegate for both kinds
 * of view and lists its questions in order. An edit stopped by the keyboard type therefore leaves
 * no entry, while one stopped by the delegate leaves an entry but no new text. The fixture
 * activates its window before a test starts, because typing and the begin and end callbacks depend
 * on focus. Deriving the edited range from two texts is checked on its own, without a window.
 */
#include "platform/TextField.h"
#include "platform/TextFieldDelegate.h"
#include "platform/TextInputTraits.h"
#include "platform/TextView.h"
#include "platform/TextViewDelegate.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using platform::TextField;
using platform::TextInputTraits;

namespace {

// One question put to the delegate. The range counts characters of the text before the edit:
// length 0 is a pure insertion, an empty replacement a pure deletion.
struct Asked
{
    int start;
    int length;
    QString replacement;
    friend bool operator==(const Asked&, const Asked&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Asked.
// Failures then print as (2, 0, "3") and not as raw bytes.
void PrintTo(const Asked& a, std::ostream* os)
{
    *os << "(" << a.start << ", " << a.length << ", \"" << a.replacement.toStdString() << "\")";
}

// At most four digits, the way the forms limit their fields.
class FourDigits : public platform::TextFieldDelegate, public platform::TextViewDelegate
{
public:
    bool shouldChangeCharactersInRange(TextField* field, int start, int length, const QString& replacement) override
    {
        // The text passed on must still be the one before the edit. If the field already held the
        // new character, "123" plus "4" would count as five digits and be refused.
        return allow(field->text(), start, length, replacement);
    }
    bool shouldChangeTextInRange(platform::TextView* view, int start, int length, const QString& replacement) override
    {
        return allow(view->text(), start, length, replacement);
    }
    bool textFieldShouldReturn(TextField*) override
    {
        ++returns;
        return true;
    }
    void textFieldDidBeginEditing(TextField*) override { ++begins; }
    void textFieldDidEndEditing(TextField*) override { ++ends; }

    // Holds refused edits as well as allowed ones, oldest first.
    QList<Asked> asked;
    int returns = 0;
    int begins = 0;
    int ends = 0;

private:
    bool allow(const QString& text, int start, int length, const QString& replacement)
    {
        // Noted before the verdict, so that a refusal leaves a trace too.
        asked.append({start, length, replacement});
        // One character that is no digit refuses the whole replacement. A deletion has an empty
        // replacement, skips the loop and is judged by length alone.
        for (const QChar c : replacement) {
            if (!c.isDigit())
                return false;
        }
        // The length the text would have after the edit. Pasting "99" into "123" gives 3 - 0 + 2 =
        // 5 and is refused; pasting "9" gives 4 and passes.
        return text.size() - length + replacement.size() <= 4;
    }
};

// The two texts alone can be ambiguous: "11" becomes "111" by a "1" put in at 0, 1 or 2. The
// cursor settles it, and 1 means the insertion was at 0. In the last row the cursor gives no help,
// and the edit must still describe the real change.
TEST(TextInputTraitsTest, EditBetweenNamesTheReplacedRangeAtTheCursor)
{
    struct Case
    {
        const char* name;
        QString before;
        QString after;
        // Where the cursor stands after the edit, normally just behind the inserted text.
        int cursor;
        // Taking length characters out of before at start and putting the replacement there must
        // give after: "123" with {1, 0, "ab"} gives "1ab23".
        Asked edit;
    } cases[] = {
        {"type at the end", "12", "123", 3, {2, 0, "3"}},
        {"type at the start", "123", "4123", 1, {0, 0, "4"}},
        {"repeat a letter at the start", "11", "111", 1, {0, 0, "1"}},
        {"backspace at the end", "123", "12", 2, {2, 1, ""}},
        {"forward delete at the start", "123", "23", 0, {0, 1, ""}},
        {"paste in the middle", "123", "1ab23", 3, {1, 0, "ab"}},
        {"replace everything", "123", "x", 1, {0, 3, "x"}},
        {"cursor not behind the edit", "abc", "abXc", 0, {2, 0, "X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextInputTraits::Edit edit = TextInputTraits::editBetween(c.before, c.after, c.cursor);
        // Copied into an Asked to use its comparison and its printing.
        EXPECT_EQ((Asked{edit.start, edit.length, edit.replacement}), c.edit);
    }
}

// Two fields share the window, because editing in one ends when the focus moves to the other. Only
// the first has the delegate, so other adds nothing to the counts.
class TextFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDriver::resetPlatform();
        window.makeKeyAndVisible();
        // A widget gets the keyboard focus only in an active window. A fatal failure here keeps
        // the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The window is the parent and deletes both fields.
        field = new TextField(&window);
        field->setGeometry(10, 100, 200, 30);
        field->setDelegate(&delegate);
        field->show();
        other = new TextField(&window);
        other->setGeometry(10, 200, 200, 30);
        other->show();
    }

    // Goes straight to field, whichever widget has the focus, and is handled before the call
    // returns. Only the press is sent, with no release.
    void key(Qt::Key k, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, modifiers, text);
        QApplication::sendEvent(field, &press);
    }

    platform::Window window;
    TextField* field = nullptr;
    TextField* other = nullptr;
    FourDigits delegate;
    TestDriver driver{&window};
};

TEST_F(TextFieldTest, DelegateVetoesTypedAndPastedTextButNotTextSetByCode)
{
    // Each key is a question of its own: "a" is no digit, and "5" would be the fifth one.
    driver.type(field, QStringLiteral("12a345"));
    EXPECT_EQ(field->text(), QStringLiteral("1234"));
    EXPECT_EQ(field->cursorPosition(), 4);
    EXPECT_EQ(delegate.asked.first(), (Asked{0, 0, "1"}));

    key(Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QStringLiteral("123"));
    // With the cursor at 4, backspace asks about the character before it, at 3.
    EXPECT_EQ(delegate.asked.last(), (Asked{3, 1, ""}));

    QApplication::clipboard()->setText(QStringLiteral("99"));
    // The paste goes in at the cursor, which is why the next question starts at 0.
    field->setCursorPosition(0);
    key(Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("123")); // five digits would be too many
    EXPECT_EQ(delegate.asked.last(), (Asked{0, 0, "99"}));
    QApplication::clipboard()->setText(QStringLiteral("9"));
    // Relies on the refused paste having left the cursor at 0; from the end, the result would be
    // "1239".
    key(Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("9123"));

    // An unchanged count after setText shows that text set by code is not put to the delegate.
    const int askedBefore = int(delegate.asked.size());
    field->setText(QStringLiteral("abcdef"));
    EXPECT_EQ(field->text(), QStringLiteral("abcdef"));
    EXPECT_EQ(delegate.asked.size(), askedBefore);
    // The field still vetoes after text that its delegate would never have allowed.
    driver.type(field, QStringLiteral("x"));
    EXPECT_EQ(field->text(), QStringLiteral("abcdef"));
}

// These fields have no delegate, so the keyboard type alone decides. Typed input is judged key by
// key: "a-b1" on the number pad leaves "1". A paste goes in whole or not at all: "2a" after "1"
// changes nothing.
TEST_F(TextFieldTest, TheKeyboardTypeIsTheInputRuleForTypedAndPastedText)
{
    using Keyboard = TextInputTraits::KeyboardType;
    enum How { Typed, Pasted };
    struct Case
    {
        Keyboard keyboard;
        // The text already there counts for the decimal pad, which allows one point in the result:
        // ".25" after "15" gives "15.25", but "2.3" after "1.5" is refused.
        QString text;
        How how;
        // Line breaks in a paste are dropped at the ends and become one space in between, before
        // the rule is applied. "1234\n" thus passes the number pad as "1234", while "12\n34"
        // becomes "12 34" and fails on its space.
        QString input;
        // The phone pad treats spaces by how they come: typed ones are dropped, so "138 0" gives
        // "1380", while pasted ones between digits stay. A pasted space alone is refused.
        QString result;
    } cases[] = {
        {Keyboard::NumberPad, "", Typed, "a-b1", "1"},
        {Keyboard::NumberPad, "5", Typed, "x", "5"},
        {Keyboard::NumberPad, "1", Pasted, "23", "123"},
        {Keyboard::NumberPad, "1", Pasted, "2a", "1"},
        {Keyboard::NumberPad, "", Pasted, QStringLiteral("１２"), ""},
        {Keyboard::NumberPad, "", Pasted, "1 2", ""},
        {Keyboard::PhonePad, "", Typed, "13x00138000", "1300138000"},
        {Keyboard::PhonePad, "", Typed, "138 0", "1380"},
        {Keyboard::PhonePad, "", Pasted, "138 0013 8000", "138 0013 8000"},
        {Keyboard::PhonePad, "", Pasted, "13x00138000", ""},
        {Keyboard::PhonePad, "138", Pasted, " ", "138"},
        {Keyboard::PhonePad, "", Pasted, "+8613800138000", ""},
        {Keyboard::DecimalPad, "", Typed, "12.5.0", "12.50"},
        {Keyboard::DecimalPad, "", Typed, "ab", ""},
        {Keyboard::DecimalPad, "1.5", Pasted, "2.3", "1.5"},
        {Keyboard::DecimalPad, "15", Pasted, ".25", "15.25"},
        {Keyboard::DecimalPad, "", Pasted, "1,5", ""},
        {Keyboard::Default, "ab", Typed, "c 中", "abc 中"},
        {Keyboard::Default, "ab", Pasted, "c\nd", "abc d"},
        {Keyboard::Default, "ab", Pasted, "\r\nc\r\n\r\nd\n", "abc d"},
        {Keyboard::Default, "ab", Pasted, "\n", "ab"},
        {Keyboard::Default, "ab", Pasted, "c\x7f", "ab"},
        {Keyboard::Default, "ab", Pasted, "\t", "ab"},
        {Keyboard::Default, "ab", Pasted, QStringLiteral("c\u2028d"), "abc d"},
        {Keyboard::NumberPad, "", Pasted, "12\n34", ""},
        {Keyboard::NumberPad, "", Pasted, "1234\n", "1234"},
        {Keyboard::PhonePad, "", Pasted, "138\n0013\n8000", "138 0013 8000"},
        {Keyboard::ASCIICapable, "pass", Pasted, "word\r\n", "password"},
        {Keyboard::ASCIICapable, "pass", Pasted, "word", "password"},
        {Keyboard::ASCIICapable, "", Typed, "ab 中c", "ab c"},
        {Keyboard::ASCIICapable, "ab", Pasted, QStringLiteral("ｃd"), "ab"},
        {Keyboard::ASCIICapable, "ab", Pasted, "c-1!", "abc-1!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("keyboard %1, \"%2\" %3 \"%4\"")
                         .arg(int(c.keyboard))
                         .arg(c.text, c.how == Typed ? "typed" : "pasted", c.input)
                         .toStdString());
        // A new field for each row, so that no text, cursor or keyboard type carries over.
        auto* plain = new TextField(&window);
        plain->setGeometry(10, 300, 200, 30);
        plain->show();
        plain->setKeyboardType(c.keyboard);
        plain->setText(c.text);
        if (c.how == Typed) {
            driver.type(plain, c.input);
        } else {
            plain->setFocus(Qt::MouseFocusReason);
            // Puts the paste behind the existing text, as the expected results assume: "1" and
            // "23" give "123".
            plain->setCursorPosition(int(c.text.size()));
            QApplication::clipboard()->setText(c.input);
            QTest::keyClick(plain, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(plain->text(), c.result);
        // The rows share one place in the window; without this the old fields would pile up there
        // until the window goes.
        delete plain;
    }
}

// The delegate must see the text after its lines are joined, because that is what would go in.
TEST_F(TextFieldTest, APasteOfSeveralLinesIsPutToTheDelegateOnceAsOneLine)
{
    field->setText(QStringLiteral("12"));
    field->setFocus(Qt::MouseFocusReason);
    field->setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("3\n"));
    key(Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("123"));
    EXPECT_EQ(field->cursorPosition(), 3);
    // Comparing the whole list also shows that there was one question and not one for each line.
    EXPECT_EQ(delegate.asked, (QList<Asked>{{2, 0, "3"}}));
    // What the delegate refuses of the joined text stays out.
    QApplication::clipboard()->setText(QStringLiteral("4\n5"));
    key(Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("123"));
    // The first paste left the cursor at 3. "4 5" then fails on its space, and would also make six
    // characters.
    EXPECT_EQ(delegate.asked, (QList<Asked>{{2, 0, "3"}, {3, 0, "4 5"}}));
}

TEST_F(TextFieldTest, TheDelegateIsAskedOnlyAboutEditsTheKeyboardTypeLetIn)
{
    field->setKeyboardType(TextInputTraits::KeyboardType::DecimalPad);
    driver.type(field, QStringLiteral("1a.2"));
    // The decimal pad refuses "a" before the delegate hears of it; FourDigits then refuses ".".
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    // The refused "." did not move the cursor, so "2" is asked about at 1 as well.
    EXPECT_EQ(delegate.asked, (QList<Asked>{{0, 0, "1"}, {1, 0, "."}, {1, 0, "2"}}));
}

TEST_F(TextFieldTest, EditingBeginsEndsAndReturnsThroughTheDelegate)
{
    // Typing brings the focus to the field, which is what begins the editing.
    driver.type(field, QStringLiteral("1"));
    EXPECT_EQ(delegate.begins, 1);
    key(Qt::Key_Return);
    EXPECT_EQ(delegate.returns, 1);
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(delegate.ends, 1);
}

TEST_F(TextFieldTest, ClearButtonShowsByModeAndClearsThroughTheDelegate)
{
    using Mode = TextField::ClearButtonMode;
    // Takes any visible action of the field for the clear button, which works as long as the field
    // has no other visible action.
    const auto clearShown = [this] {
        for (QAction* action : field->actions()) {
            if (action->isVisible())
                return true;
        }
        return false;
    };
    struct Case
    {
        Mode mode;
        bool whileEditing;
        bool otherwise;
    } cases[] = {{Mode::Never, false, false},
                 {Mode::WhileEditing, true, false},
                 {Mode::UnlessEditing, false, true},
                 {Mode::Always, true, true}};
    field->setText(QStringLiteral("12"));
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        field->setClearButtonMode(c.mode);
        field->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(clearShown(), c.whileEditing);
        // Moving the focus away ends the editing, so one row checks its mode in both conditions.
        other->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(clearShown(), c.otherwise);
    }

    // The last row set the mode to Always, so the button is still shown although other has the
    // focus.
    field->actions().first()->trigger();
    EXPECT_EQ(field->text(), QString());
    // Clearing is asked about as one deletion of the whole text, which FourDigits allows: 2 - 2 +
    // 0 = 0.
    EXPECT_EQ(delegate.asked.last(), (Asked{0, 2, ""}));
}

// A centred hint stays while the empty field has the focus (Qt hides it then), and goes with the
// first character.
TEST_F(TextFieldTest, ACentredHintShowsUntilTextComes)
{
    // Keeps the background, with red at 255, out of the range that hintPixels counts.
    field->setBackgroundColor(Qt::white);
    field->setPlaceholderText(QStringLiteral("请输入优惠码"));
    // The hint's light grey, antialiased; the cursor is black and the background white.
    const auto hintPixels = [this] {
        const QImage shot = field->grab().toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Counts red values from 121 to 244. The limit on the difference between red and
                // blue leaves out clearly coloured pixels.
                count += c.red() < 245 && c.red() > 120 && qAbs(c.red() - c.blue()) < 30 ? 1 : 0;
            }
        return count;
    };
    // AlignCenter is a plain enum value while the other entry is already a flag set; the
    // conversion gives the list one element type.
    for (const Qt::Alignment alignment : {Qt::AlignLeft | Qt::AlignVCenter, Qt::Alignment(Qt::AlignCenter)}) {
        SCOPED_TRACE(int(alignment));
        field->setAlignment(alignment);
        other->setFocus(Qt::MouseFocusReason);
        const int unfocused = hintPixels();
        // The limits below are shares of this count, so it must not be tiny. With 200 pixels, the
        // focused field must show more than 180 and the filled one fewer than 20.
        EXPECT_GT(unfocused, 50);
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(field->hasFocus());
        EXPECT_GT(hintPixels(), unfocused * 9 / 10);
        // A digit, because the delegate would refuse other characters and the hint would stay.
        driver.keys(QStringLiteral("1"));
        EXPECT_LT(hintPixels(), unfocused / 10);
        // Empties the field so that the hint is back for the next alignment.
        field->setText(QString());
    }
}

TEST_F(TextFieldTest, SecureEntryHidesTheText)
{
    field->setSecureTextEntry(true);
    // Text set by code passes by the delegate, which would refuse these seven characters if they
    // were typed.
    field->setText(QStringLiteral("secret1"));
    // One mask character for each of the seven; the style chooses which character that is.
    EXPECT_EQ(field->displayText(),
              QString(7, QChar(field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter))));
    EXPECT_TRUE(field->inputMethodHints() & Qt::ImhSensitiveData);
}

TEST_F(TextFieldTest, TextViewVetoesTypedTextLikeAField)
{
    auto* view = new platform::TextView(&window);
    view->setGeometry(10, 300, 200, 80);
    view->setDelegate(&delegate);
    view->show();

    // The same input and result as for the field, since both callbacks of FourDigits end in allow.
    driver.type(view, QStringLiteral("12a345"));
    EXPECT_EQ(view->text(), QStringLiteral("1234"));
    EXPECT_EQ(view->textCursor().position(), 4);
    view->setText(QStringLiteral("任意文字"));
    EXPECT_EQ(view->text(), QStringLiteral("任意文字"));
}

} // namespace
