/*
 * Draws a star rating panel on a dimmed background and reports how it was closed.
 * setStarNumberComplete stores the completion and builds the panel. A tapped star is turned into a
 * grade by its tag, and setGradeString stores the grade, redraws the stars and turns the confirm
 * button on. Both bottom buttons end in close, which calls the completion; taking the view off the
 * screen is left to that completion.
 */
#include "offers/MCStarView.h"

#include "common/ComponentFactory.h"
#include "offers/OfferStyle.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ViewTag.h"

MCStarView::MCStarView(const QRectF& frame, QWidget* parent)
    : platform::View(parent)
{
    setGeometry(frame.toRect());
}

void MCStarView::setStarNumberComplete(std::function<void(const QString&)> complete)
{
    m_complete = std::move(complete);
    setBackgroundColor(QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.8f));
    // The panel is centred from the view's current size, so the frame must be set before this
    // runs.
    const qreal W = width();
    const qreal H = height();
    platform::View* panel = ComponentFactory::viewWithFrame(QRectF((W - 262.5) / 2, (H - 163.5) / 2, 262.5, 163.5),
                                                            this);
    panel->setBackgroundColor(Qt::white);
    panel->setCornerRadius(10);
    for (int i = 0; i < 5; ++i) {
        // Stars are 32 wide in steps of 42: the last runs from 199.25 to 231.25, leaving 31.25 on
        // the right as on the left.
        m_stars.append(ComponentFactory::buttonWithType(
            platform::Button::Type::Custom, QRectF(31.25 + 42 * i, 46, 32, 31.5), this,
            [this](platform::Button* sender) { selectStarAction(sender); }, kFirstStarTag + i,
            QStringLiteral("弹框无星"), panel));
    }
    OfferStyle::line(QRectF(0, 122.5, 262.5, 1), panel);
    m_cancel = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(0, 123.5, 130.75, 40), this, kButtonTag,
        [this](platform::Button*) { close(QStringLiteral("NO")); }, QStringLiteral("取消"), Qt::black,
        platform::Font::system(16), panel);
    OfferStyle::line(QRectF(130.75, 123.5, 1, 40), panel);
    m_confirm = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(131.75, 123.5, 130.75, 40), this, kButtonTag,
        [this](platform::Button*) { close(QStringLiteral("YES")); }, QStringLiteral("确定"), Qt::black,
        platform::Font::system(16), panel);
    m_confirm->setTitleColor(OfferStyle::grey(), platform::Button::State::Disabled);
    // No rating without a star.
    m_confirm->setEnabled(m_gradeString.has_value());
}

void MCStarView::selectStarAction(platform::Button* sender)
{
    const int tag = platform::tag(sender);
    // Tags 1000 to 1004 are the stars, so 1002 gives "3"; the bottom buttons' tag 1005 lies just
    // outside.
    if (tag < kFirstStarTag || tag >= kFirstStarTag + 5)
        return;
    setGradeString(QString::number(tag - kFirstStarTag + 1));
}

void MCStarView::setGradeString(const QString& grade)
{
    m_gradeString = grade;
    showStars(grade.toInt());
    // A grade may be set before the panel is built; the build then reads m_gradeString to set the
    // button.
    if (m_confirm)
        m_confirm->setEnabled(true);
}

void MCStarView::showStars(int filled)
{
    for (int i = 0; i < m_stars.size(); ++i)
        m_stars.at(i)->setBackgroundImage(
            platform::Image::named(i < filled ? QStringLiteral("弹框1星") : QStringLiteral("弹框无星")));
}

void MCStarView::close(const QString& result)
{
    // Only the pictures are cleared: m_gradeString stays, so the completion can still read the
    // grade.
    showStars(0);
    if (m_complete)
        m_complete(result);
}
