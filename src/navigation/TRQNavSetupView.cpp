/*
 * Builds titled groups of options, up to three across, and reports taps through a callback. A
 * group is a frame with a title and two lines; each option in it is a small view holding a label
 * and a mark button. The button carries its option's text as a property, which buttonAction reads
 * back when it is tapped, and a tag that tells its group and position.
 */
#include "navigation/TRQNavSetupView.h"

#include "common/ComponentFactory.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/ViewTag.h"

namespace {

const QColor kLine(193, 193, 193);
constexpr qreal kGroupHeight = 73;
constexpr qreal kInset = 30;
const char* const kOptionProperty = "navOption";

} // namespace

const QStringList& TRQNavSetupView::groupTitles()
{
    static const QStringList titles = {QStringLiteral("路线选择"), QStringLiteral("播报模式"),
                                       QStringLiteral("日夜模式")};
    return titles;
}

int TRQNavSetupView::firstTagOfGroup(const QString& title)
{
    // The second title, for instance, has index 1 and so starts at 2000. An unknown title has
    // index -1 and gives 0. Groups keep apart as long as each has fewer than kGroupTagStep
    // options.
    return kGroupTagStep * (int(groupTitles().indexOf(title)) + 1);
}

platform::View* TRQNavSetupView::groupView(const QRectF& frame, const QString& title, QWidget* superView)
{
    const qreal W = frame.width();
    platform::View* group = ComponentFactory::viewWithFrame(frame, superView);
    ComponentFactory::labelWithFrame(QRectF(25, 15, 100, 20), QColor(110, 110, 110), Qt::AlignLeft | Qt::AlignVCenter,
                                     platform::Font::system(17), title, group);
    ComponentFactory::viewWithFrame(QRectF(30, 36, W - 30, 1), group)->setBackgroundColor(kLine);
    // The foot line sits at kGroupHeight whatever the height of the frame, so a caller stacking
    // groups has to allow for it.
    ComponentFactory::viewWithFrame(QRectF(0, kGroupHeight, W, 1), group)->setBackgroundColor(kLine);
    return group;
}

TRQNavSetupView::TRQNavSetupView(QWidget* parent)
    : platform::View(parent)
{
}

QWidget* TRQNavSetupView::creatNavSetupViewForFrame(const QRectF& frame, const QString& setupTitleString,
                                                    const QStringList& setupTitleArray,
                                                    ReturnBlock retureButtonString)
{
    const qreal W = frame.width();
    platform::View* group = groupView(frame, setupTitleString, this);
    const int firstTag = firstTagOfGroup(setupTitleString);
    for (int i = 0; i < setupTitleArray.size(); ++i) {
        platform::Button* button = creatNavSetupButtonViewForFrame(
            QRectF(i * W / 3 + kInset, 48, W / 3 - kInset, 20), setupTitleArray.at(i), group);
        platform::setTag(button, firstTag + i);
    }
    m_retureBlock = std::move(retureButtonString);
    return group;
}

platform::Button* TRQNavSetupView::creatNavSetupButtonViewForFrame(const QRectF& frame,
                                                                   const QString& setupButtonTitleString,
                                                                   QWidget* addSupperView)
{
    platform::View* option = ComponentFactory::viewWithFrame(frame, addSupperView);
    ComponentFactory::labelWithFrame(QRectF(30, 0, 100, 20), Qt::black, Qt::AlignLeft | Qt::AlignVCenter,
                                     platform::Font::system(13), setupButtonTitleString, option);
    // The button covers just the mark at the left; the text is a separate label beside it. No tag
    // is set here, so a direct caller has to set its own.
    platform::Button* button = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(0, 0, 25, 20), this,
        [this](platform::Button* sender) { buttonAction(sender); }, QStringLiteral("nav未选中"), QString(),
        QStringLiteral("nav选中"), option);
    button->setProperty(kOptionProperty, setupButtonTitleString);
    return button;
}

void TRQNavSetupView::buttonAction(platform::Button* sender)
{
    sender->setSelected(!sender->isSelected());
    // The block gets the same text whether the tap marked or unmarked the option, and runs after
    // the flip. Other options keep their state, so several in a group can be marked at once.
    if (m_retureBlock)
        m_retureBlock(sender->property(kOptionProperty).toString());
}
