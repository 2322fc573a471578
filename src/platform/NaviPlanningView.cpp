/*
 * Builds a white card with a spinner, a line of text and a cancel button, and keeps it centred in
 * the window it covers. The constructor lays out the card's contents once, against the fixed card
 * size, so fitToHost only has to move the card. The cancel button runs the callback and nothing
 * else; taking the panel down is left to whoever supplied it.
 */
#include "platform/NaviPlanningView.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/View.h"

namespace platform {

namespace {

constexpr int kBoxWidth = 220;
constexpr int kBoxHeight = 150;

} // namespace

NaviPlanningView::NaviPlanningView(const QString& text, const QString& cancelTitle, std::function<void()> cancel)
{
    auto* box = new View(this);
    box->setBackgroundColor(QColor(255, 255, 255));
    box->setCornerRadius(10);
    m_box = box;
    m_spinner = new ActivityIndicatorView(m_box);
    m_spinner->setColor(QColor(120, 120, 120));
    m_spinner->setGeometry((kBoxWidth - 37) / 2, 18, 37, 37);
    m_spinner->startAnimating();
    m_text = new Label(text, m_box);
    m_text->setFont(Font::system(15));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setGeometry(0, 62, kBoxWidth, 30);
    m_cancel = new Button(Button::Type::System, m_box);
    m_cancel->setTitle(cancelTitle);
    m_cancel->setTitleFont(Font::system(16));
    m_cancel->setTitleColor(QColor(3, 180, 242));
    m_cancel->setGeometry(0, kBoxHeight - 48, kBoxWidth, 48);
    // The callback is called unchecked, so it must not be empty: calling an empty std::function
    // throws.
    m_cancel->addTarget(this, [cancel](Button*) { cancel(); });
    auto* line = new View(m_box);
    line->setBackgroundColor(QColor(220, 220, 220));
    // One pixel high, right above the button: the line is at 101, the button starts at 102.
    line->setGeometry(0, kBoxHeight - 49, kBoxWidth, 1);
}

void NaviPlanningView::show()
{
    showOver(nullptr);
}

void NaviPlanningView::fitToHost()
{
    if (host())
        setGeometry(host()->rect());
    m_box->setGeometry((width() - kBoxWidth) / 2, (height() - kBoxHeight) / 2, kBoxWidth, kBoxHeight);
}

} // namespace platform
