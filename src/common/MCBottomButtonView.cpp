/*
 * Builds a bar with one button and reports taps as text: the button's handler writes the sender's
 * tag to buttonString, whose setter signals each time. creatUI must run before the button can be
 * used; until then confirmButton() is null and setConfirmButtonState does nothing.
 */
#include "common/MCBottomButtonView.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

namespace {

constexpr qreal kBarHeight = 74;
constexpr int kContainerTag = 2000;
constexpr int kButtonTag = 1000;

} // namespace

MCBottomButtonView::MCBottomButtonView(QWidget* parent)
    : platform::View(parent)
{
}

void MCBottomButtonView::creatUI(double alpha, double white, const QString& titleString)
{
    // This signals too, so an observer connected before creatUI hears the idle marker first and
    // must ignore it.
    setButtonString(MCStateDefault);
    const qreal width = platform::Screen::main().width();

    platform::View* container = ComponentFactory::viewWithFrame(QRectF(0, 0, width, kBarHeight), this);
    platform::setTag(container, kContainerTag);
    container->setBackgroundColor(QColor::fromRgbF(float(white), float(white), float(white), float(alpha)));

    // Margins of 17 at the sides and 15 above and below (15 + 44 + 15 = 74) centre the button; a
    // screen 375 wide gives it 341.
    m_confirmButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(17, 15, width - 34, 44), this, kButtonTag,
        [this](platform::Button* sender) { saleCarAction(sender); }, titleString, Qt::white,
        platform::Font::boldSystem(18), container);
    m_confirmButton->setBackgroundColor(QColor(3, 180, 242));
    m_confirmButton->setCornerRadius(10);
}

void MCBottomButtonView::setConfirmButtonState(bool enabled)
{
    if (m_confirmButton)
        m_confirmButton->setEnabled(enabled);
}

void MCBottomButtonView::saleCarAction(platform::Button* sender)
{
    setButtonString(QString::number(platform::tag(sender)));
}

void MCBottomButtonView::setButtonString(const QString& value)
{
    m_buttonString = value;
    emit buttonStringChanged(m_buttonString);
}
