/*
 * Shows three groups of three options and keeps one choice per group in m_setupArray. viewDidLoad
 * reads the stored choices before it lays out the groups, because each group picks its selected
 * button from that list while it is built. A tap on a mark or on its words ends in buttonAction,
 * which clears the group, selects the button and updates the list. Tags tie it together: a
 * button's tag gives both the group and the option. Changes stay in memory until backNavButton
 * saves them.
 */
#include "navigation/TRQNavSetupViewController.h"

#include "common/ComponentFactory.h"
#include "common/WNTips.h"
#include "navigation/TRQNavSetupView.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

namespace {

const QString kSetupKey = QStringLiteral("navSetup");
const QStringList kDefaultSetup = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3")};
// Row g holds the texts of group g in tag order. A text must not occur in two rows, since groupOf
// finds the group from the text alone, and a row needs three texts because layout and deselection
// count on three.
const QList<QStringList> kOptions = {
    {QStringLiteral("推荐"), QStringLiteral("高速优先"), QStringLiteral("少走高速")},
    {QStringLiteral("新手"), QStringLiteral("专家"), QStringLiteral("静音")},
    {QStringLiteral("白天"), QStringLiteral("黑夜"), QStringLiteral("自动")},
};
constexpr qreal kGroupHeight = 73;
// Groups are stacked without gaps, so their tops are 69, 142 and 215.
constexpr qreal kFirstGroupTop = 69;
const char* const kOptionProperty = "navOption";

// Searches the rows in order; -1 means the text belongs to no group, as with a button that lacks
// the option property.
int groupOf(const QString& option)
{
    for (int g = 0; g < kOptions.size(); ++g)
        if (kOptions.at(g).contains(option))
            return g;
    return -1;
}

} // namespace

TRQNavSetupViewController::TRQNavSetupViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

QStringList TRQNavSetupViewController::storedSetup()
{
    if (WNTips::nullOfUserDefaults(kSetupKey))
        return kDefaultSetup;
    const QVariantList stored = WNTips::loadUserDefaults(kSetupKey).toList();
    QStringList setup;
    for (const QVariant& value : stored) {
        const QString text = value.toString();
        // With the length fixed at one, the text comparison is a range check: "2" passes, while
        // "0", "4", "12" and a number 2 stored as an integer do not. One bad entry discards the
        // whole list, not just that entry.
        if (value.typeId() != QMetaType::QString || text.size() != 1 || text < QLatin1String("1")
            || text > QLatin1String("3"))
            return kDefaultSetup;
        setup.append(text);
    }
    // Callers can count on exactly three entries; buttonAction writes into the list by index and
    // would run past a shorter one.
    return setup.size() == kDefaultSetup.size() ? setup : kDefaultSetup;
}

void TRQNavSetupViewController::setButtonString()
{
    // The base call comes first so that the texts set below are the ones that remain.
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("导航设置");
    leftImageString = QStringLiteral("返回按钮");
}

void TRQNavSetupViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    platform::View::fillBackground(view(), Qt::white);
    // Must precede the loop, which reads m_setupArray to select the buttons.
    m_setupArray = storedSetup();
    const qreal W = platform::Screen::main().bounds().width();
    const QStringList& titles = TRQNavSetupView::groupTitles();
    // Titles and option rows are paired by index, so a title needs a row at the same position.
    for (int g = 0; g < titles.size(); ++g)
        creatNavSetupViewForFrame(QRectF(0, kFirstGroupTop + g * kGroupHeight, W, kGroupHeight), titles.at(g),
                                  kOptions.at(g));
}

QWidget* TRQNavSetupViewController::creatNavSetupViewForFrame(const QRectF& frame, const QString& setupTitleString,
                                                              const QStringList& setupTitleArray)
{
    const qreal W = frame.width();
    platform::View* group = TRQNavSetupView::groupView(frame, setupTitleString, view());
    const int firstTag = TRQNavSetupView::firstTagOfGroup(setupTitleString);
    // Reverses the tag rule to get the position in m_setupArray: first tag 2000 gives 2000 / 1000
    // - 1 = 1.
    const int entry = firstTag / kGroupTagStep - 1;
    for (int i = 0; i < setupTitleArray.size(); ++i) {
        // Three equal columns, each inset 10 from the left. At a width of 375 the second option
        // starts at 135 and is 115 wide, ending where the third column begins.
        platform::Button* button = creatNavSetupButtonViewForFrame(QRectF(i * W / 3 + 10, 48, W / 3 - 10, 20),
                                                                   setupTitleArray.at(i), group);
        platform::setTag(button, firstTag + i);
    }
    // Runs after the loop because optionButton finds only buttons already listed and tagged. A
    // stored "3" in the first group leads to tag 1000 + 3 - 1 = 1002. A missing entry reads as 0
    // and gives a tag below the group's first, so nothing is selected.
    if (platform::Button* chosen = optionButton(firstTag + m_setupArray.value(entry).toInt() - 1))
        chosen->setSelected(true);
    return group;
}

// Builds one option inside its own container, so the text and button positions are relative to the
// given frame. The button comes back without a tag; the caller must set one before optionButton
// can find it.
platform::Button* TRQNavSetupViewController::creatNavSetupButtonViewForFrame(const QRectF& frame,
                                                                             const QString& setupButtonTitleString,
                                                                             QWidget* addSupperView)
{
    platform::View* option = ComponentFactory::viewWithFrame(frame, addSupperView);
    platform::Label* text = ComponentFactory::labelWithFrame(
        QRectF(30, 0, 100, 20), Qt::black, Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(15),
        setupButtonTitleString, option);
    platform::Button* button = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(0, -5, 37.5, 30), this,
        [this](platform::Button* sender) { buttonAction(sender); }, QStringLiteral("nav未选中"), QString(),
        QStringLiteral("nav选中"), option);
    // The option's text names the button without being shown on it.
    button->setProperty(kOptionProperty, setupButtonTitleString);
    // The text beside the mark chooses as well: a desktop user clicks the words.
    new platform::TapGestureRecognizer(text, [this, button](platform::TapGestureRecognizer*) { buttonAction(button); });
    m_optionButtons.append(button);
    return button;
}

void TRQNavSetupViewController::buttonAction(platform::Button* sender)
{
    // The group comes from the option text, while the choice within it comes from the tag.
    const int group = groupOf(sender->property(kOptionProperty).toString());
    if (group < 0)
        return;
    // Clears before selecting; the other way round the tapped button would lose its mark too.
    buttonSelectFormat(kGroupTagStep * (group + 1));
    sender->setSelected(true);
    const int tag = platform::tag(sender);
    // Tag 3001 writes "2" at index 2: 3001 / 1000 - 1 = 2 and 3001 % 1000 + 1 = 2. The index must
    // exist already, so viewDidLoad has to have filled the list.
    m_setupArray[tag / kGroupTagStep - 1] = QString::number(tag % kGroupTagStep + 1);
}

void TRQNavSetupViewController::buttonSelectFormat(int firstTag)
{
    for (int k = 0; k < 3; ++k)
        if (platform::Button* button = optionButton(firstTag + k))
            button->setSelected(false);
}

platform::Button* TRQNavSetupViewController::optionButton(int tag) const
{
    for (platform::Button* button : m_optionButtons)
        if (platform::tag(button) == tag)
            return button;
    return nullptr;
}

void TRQNavSetupViewController::backNavButton(platform::Button* sender)
{
    // Saves before the base class handles the button, and does so even when nothing was changed,
    // so a first visit stores the defaults.
    WNTips::saveUserDefaults(m_setupArray, kSetupKey);
    MCNavBaseViewController::backNavButton(sender);
}
