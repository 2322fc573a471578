/*
 * Builds a range panel from top to bottom: preset buttons, a row with two number fields and a
 * confirm button, then the area that closes it. Button taps meet in one handler, which turns the
 * button's tag into a number string; a confirm tap must first pass the range check. The string
 * leaves through setButtonString and its signal. The typed numbers are not part of that signal, so
 * a listener has to read them from the two fields, which exist only after creatUI.
 */
#include "home/MCSearchInputView.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/WNTips.h"
#include "home/MarketPanelParts.h"
#include "net/ReplyJudgement.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

constexpr qreal kCustomRowHeight = 60;
const QColor kFieldBorder(255, 123, 50);
const QColor kConfirm(3, 180, 242);

void endEditing()
{
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
}

} // namespace

MCSearchInputView::MCSearchInputView(QWidget* parent)
    : platform::View(parent)
    , m_buttonString(MCStateDefault)
{
}

void MCSearchInputView::setButtonString(const QString& value)
{
    // Stored before the signal goes out, so a slot that reads buttonString already sees the new
    // value. There is no check for an equal value: choosing the same preset twice notifies twice.
    m_buttonString = value;
    // A copy: an observer that sets the value back must not change what the others are told.
    const QString published = value;
    emit buttonStringChanged(published);
}

void MCSearchInputView::creatUI(const QStringList& labels, const QString& unit)
{
    const qreal W = platform::Screen::main().width();
    auto action = [this](platform::Button* b) { searchInputButtonAction(b); };
    const qreal gridHeight = MarketPanelParts::addGrid(this, labels, 3, this, action);
    // Without presets the typing row still starts one row height down instead of at the grid's
    // height. With a grid 120 high, the row lies at 120 and the closing area begins at 180.
    const qreal y = labels.isEmpty() ? MarketPanelParts::kRowHeight : gridHeight;

    platform::View* row = ComponentFactory::viewWithFrame(QRectF(0, y, W, kCustomRowHeight), this);
    row->setBackgroundColor(Qt::white);
    m_miniTextField = addField(QRectF(17, 15, 100, 30), kMiniFieldTag, unit, row);
    ComponentFactory::labelWithFrame(QRectF(120, 0, 10, kCustomRowHeight), QColor(153, 153, 153, 204), Qt::AlignCenter,
                                     platform::Font::system(16), QStringLiteral("-"), row);
    m_maxTextField = addField(QRectF(133, 15, 100, 30), kMaxFieldTag, unit, row);
    platform::Button* confirm = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(W - 87, 15, 70, 30), this, kConfirmTag, action, QStringLiteral("确定"),
        Qt::white, platform::Font::system(16), row);
    confirm->setBackgroundColor(kConfirm);
    confirm->setBorder(1, kConfirm);
    confirm->setCornerRadius(5);

    MarketPanelParts::addCloseArea(this, y + kCustomRowHeight, this, this, action);
}

// Border and field get the same frame and the same parent; the border is created first so that it
// stays beneath the field.
platform::TextField* MCSearchInputView::addField(const QRectF& frame, int tag, const QString& unit, QWidget* superView)
{
    // The rounded border lies under the field, which draws none of its own.
    platform::View* border = ComponentFactory::viewWithFrame(frame, superView);
    border->setBorder(1, kFieldBorder);
    border->setCornerRadius(5);
    platform::TextField* field = ComponentFactory::textFieldWithFrame(
        frame, unit, platform::TextField::ClearButtonMode::WhileEditing, QString(), Qt::black, Qt::AlignCenter,
        Qt::Alignment(), platform::Font::system(16), QPixmap(), QColor(), this, false,
        platform::TextInputTraits::AutocapitalizationType(), platform::TextInputTraits::AutocorrectionType(),
        superView);
    field->setKeyboardType(platform::TextInputTraits::KeyboardType::NumberPad);
    platform::setTag(field, tag);
    return field;
}

// The checks run in order and the first failure supplies the tip, so two empty fields ask for the
// minimum. Equal bounds pass: 5 to 5 is accepted, 5 to 4 is refused. Before creatUI both fields
// are null and count as empty.
QString MCSearchInputView::rangeTip() const
{
    const QString minimum = m_miniTextField ? m_miniTextField->text() : QString();
    const QString maximum = m_maxTextField ? m_maxTextField->text() : QString();
    if (minimum.isEmpty())
        return QStringLiteral("请输入您要查找的最小里程");
    if (maximum.isEmpty())
        return QStringLiteral("请输入您要查找的最大里程");
    if (maximum == QLatin1String("0"))
        return QStringLiteral("最大值不能为0");
    // Compared as integers, since as text "10" would sort before "9".
    if (ReplyJudgement::integerValue(maximum) < ReplyJudgement::integerValue(minimum))
        return QStringLiteral("最大值不能小于最小值");
    return {};
}

void MCSearchInputView::searchInputButtonAction(platform::Button* sender)
{
    endEditing();
    const int tag = platform::tag(sender);
    if (tag == kConfirmTag) {
        const QString tip = rangeTip();
        if (!tip.isEmpty()) {
            // The tip is captured by value because the local is gone when the delayed call runs.
            // Returning here publishes nothing, so the panel's state stays as it was and the user
            // can correct the fields.
            platform::Dispatch::after(this, kTipDelay, [tip] { WNTips::showSubmitTipView(tip); });
            return;
        }
    }
    // Presets and an accepted confirm share this subtraction, so a listener tells them apart by
    // the number alone; the tags must keep their distance from kEntryTagBase.
    const QString value = QString::number(tag - MarketPanelParts::kEntryTagBase);
    platform::Dispatch::after(this, kPublishDelay, [this, value] { setButtonString(value); });
}

void MCSearchInputView::changeClose()
{
    // Published at once, without the delay that button taps get.
    setButtonString(QStringLiteral("100"));
}

bool MCSearchInputView::shouldChangeCharactersInRange(platform::TextField*, int, int, const QString&)
{
    // Edits are let through while typing; the range is judged only on confirm.
    return true;
}

bool MCSearchInputView::eventFilter(QObject* watched, QEvent* event)
{
    // The dimmed area: a tap closes.
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        changeClose();
        return true;
    }
    return platform::View::eventFilter(watched, event);
}

void MCSearchInputView::mousePressEvent(QMouseEvent* event)
{
    endEditing();
    platform::View::mousePressEvent(event);
}
