/*
 * Shows a planned route as a full-size guidance screen and walks through its steps on a timer, one
 * step per interval, without following a live position. The constructor builds the panels and map
 * and fills in the first step; guidance then starts at once if the declaration was accepted
 * earlier, otherwise only when the user agrees to it. Each tick moves the step index on, and the
 * texts and the position dot are worked out afresh from that index. Exit and decline both end
 * through close(), which differs only in the handler it calls.
 */
#include "platform/NaviGuidanceView.h"

#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/MapView.h"
#include "platform/NaviRoutePlanner.h"
#include "platform/NaviStrategyService.h"
#include "platform/RepeatingTimer.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"

#include <QTime>

namespace platform {

namespace {

constexpr int kTopHeight = 110;
constexpr int kBottomHeight = 64;
constexpr int kDeclarationWidth = 270;
constexpr int kDeclarationHeight = 190;
const QString kDeclaration = QStringLiteral("导航路线与提示仅供参考，请遵守交通法规，以实际道路和交通标志为准。");
const QString kArrived = QStringLiteral("已到达目的地");

// The two fixed types win; any other value goes by the local clock, so 18:59 counts as day and
// 19:00 to 5:59 as night.
bool nightNow(int dayNightType)
{
    if (dayNightType == NaviStrategyService::kDayNightDay)
        return false;
    if (dayNightType == NaviStrategyService::kDayNightNight)
        return true;
    const int hour = QTime::currentTime().hour();
    return hour < 6 || hour >= 19;
}

QString voiceName(int speakMode)
{
    switch (speakMode) {
    case NaviStrategyService::kSpeakExpert:
        return QStringLiteral("专家播报");
    case NaviStrategyService::kSpeakSilent:
        return QStringLiteral("静音");
    // Also catches values outside the known modes, so the voice label is never empty.
    default:
        return QStringLiteral("新手播报");
    }
}

Label* label(QWidget* parent, const QFont& font, const QColor& colour, Qt::Alignment alignment)
{
    auto* view = new Label(parent);
    view->setFont(font);
    view->setTextColor(colour);
    view->setAlignment(alignment);
    return view;
}

} // namespace

NaviGuidanceView::NaviGuidanceView(const NaviRoute& route, int speakMode, int dayNightType, double intervalSeconds)
    : m_route(route)
    , m_speakMode(speakMode)
    , m_night(nightNow(dayNightType))
    , m_interval(intervalSeconds)
{
    setBackdropColor(m_night ? QColor(20, 24, 32) : QColor(240, 240, 240));
    const QColor panel = m_night ? QColor(36, 42, 56) : QColor(3, 180, 242);

    m_map = new MapView(this);
    // Comes before the line and pins are added, since the map reads coordinates in the system set
    // at that time.
    m_map->setCoordinateSystem(CoordinateConverter::CoordinateType::Bd09);
    // With fewer than two points there is no line to draw and no distinct start and end to mark.
    if (m_route.path.size() >= 2) {
        m_map->addOverlay(MapPolyline(m_route.path));
        m_map->addAnnotation(MapAnnotation(m_route.path.first(), {}, {}, QStringLiteral("起")));
        m_map->addAnnotation(MapAnnotation(m_route.path.last(), {}, {}, QStringLiteral("终")));
    }

    m_top = new View(this);
    m_top->setBackgroundColor(panel);
    m_instruction = label(m_top, Font::boldSystem(20), Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    m_instruction->setNumberOfLines(2);
    m_next = label(m_top, Font::system(13), QColor(255, 255, 255, 210), Qt::AlignLeft | Qt::AlignVCenter);
    m_voice = label(m_top, Font::system(12), Qt::white, Qt::AlignRight | Qt::AlignVCenter);
    m_voice->setText(voiceName(m_speakMode));

    m_bottom = new View(this);
    m_bottom->setBackgroundColor(m_night ? QColor(36, 42, 56) : Qt::white);
    m_remaining = label(m_bottom, Font::boldSystem(16), m_night ? Qt::white : QColor(51, 51, 51),
                        Qt::AlignLeft | Qt::AlignVCenter);
    m_exitButton = new Button(Button::Type::Custom, m_bottom);
    m_exitButton->setTitle(QString::fromUtf8(kExitTitle));
    m_exitButton->setTitleFont(Font::system(15));
    m_exitButton->setTitleColor(Qt::white);
    m_exitButton->setBackgroundColor(QColor(240, 80, 60));
    m_exitButton->setCornerRadius(6);
    m_exitButton->addTarget(this, [this](Button*) { close(m_exit); });

    // Must exist before startGuidance(), which may run a few lines further down.
    m_timer = new RepeatingTimer(this);
    // Fills the panels even while the declaration is waiting for an answer; only the timer depends
    // on consent.
    showStep();
    if (UserDefaults::standard().boolForKey(QString::fromLatin1(kDeclarationAcceptedKey)))
        startGuidance();
    else
        buildDeclaration();
}

void NaviGuidanceView::show()
{
    showOver(nullptr);
    // Room above for the pins' heads.
    m_map->showCoordinates(m_route.path, QMarginsF(30, 50, 30, 30));
}

bool NaviGuidanceView::isGuiding() const
{
    return m_timer->isActive();
}

QString NaviGuidanceView::instructionText() const
{
    return m_instruction->text();
}

QString NaviGuidanceView::remainingText() const
{
    return m_remaining->text();
}

// Places everything from the current size. At 360 by 640 the map takes y 110 to 576 between the
// two bars, the remaining text ends at x 235 and the exit button spans 250 to 345, and an open
// declaration sits at 45, 225.
void NaviGuidanceView::fitToHost()
{
    if (host())
        setGeometry(host()->rect());
    const int W = width();
    const int H = height();
    m_top->setGeometry(0, 0, W, kTopHeight);
    m_instruction->setGeometry(15, 24, W - 30, 52);
    m_next->setGeometry(15, 80, W - 110, 22);
    m_voice->setGeometry(W - 95, 80, 80, 22);
    m_map->setGeometry(0, kTopHeight, W, H - kTopHeight - kBottomHeight);
    m_bottom->setGeometry(0, H - kBottomHeight, W, kBottomHeight);
    m_remaining->setGeometry(15, 0, W - 140, kBottomHeight);
    m_exitButton->setGeometry(W - 110, 14, 95, 36);
    if (m_declaration)
        m_declaration->setGeometry((W - kDeclarationWidth) / 2, (H - kDeclarationHeight) / 2, kDeclarationWidth,
                                   kDeclarationHeight);
}

void NaviGuidanceView::buildDeclaration()
{
    m_declaration = new View(this);
    m_declaration->setBackgroundColor(Qt::white);
    m_declaration->setCornerRadius(10);
    m_declaration->setBorder(1, QColor(210, 210, 210));
    Label* title = label(m_declaration, Font::boldSystem(17), Qt::black, Qt::AlignCenter);
    title->setText(QStringLiteral("导航声明"));
    title->setGeometry(0, 12, kDeclarationWidth, 26);
    Label* text = label(m_declaration, Font::system(14), QColor(80, 80, 80), Qt::AlignLeft | Qt::AlignTop);
    text->setNumberOfLines(0);
    text->setText(kDeclaration);
    text->setGeometry(18, 46, kDeclarationWidth - 36, 90);
    // Each button takes half the panel's width, 135 of 270, along its bottom 46 points; they start
    // at y 144, just under the text that ends at 136.
    const auto button = [this](const char* title, int x, const QColor& colour) {
        auto* b = new Button(Button::Type::System, m_declaration);
        b->setTitle(QString::fromUtf8(title));
        b->setTitleFont(Font::system(16));
        b->setTitleColor(colour);
        b->setGeometry(x, kDeclarationHeight - 46, kDeclarationWidth / 2, 46);
        return b;
    };
    button(kDeclineTitle, 0, QColor(120, 120, 120))->addTarget(this, [this](Button*) { close(m_decline); });
    button(kAgreeTitle, kDeclarationWidth / 2, QColor(3, 180, 242))->addTarget(this, [this](Button*) {
        // Stored in the user defaults, so the next guidance view skips the declaration and starts
        // directly.
        UserDefaults::standard().setObject(true, QString::fromLatin1(kDeclarationAcceptedKey));
        m_declaration->hide();
        // Deferred because this handler is running inside a click on one of the panel's own
        // buttons.
        m_declaration->deleteLater();
        // Keeps fitToHost() from placing a panel that is about to be deleted.
        m_declaration = nullptr;
        startGuidance();
    });
    m_declaration->raise();
}

void NaviGuidanceView::startGuidance()
{
    // A route of one step or none has nowhere to advance to, so the timer stays off and
    // isGuiding() remains false.
    if (m_step + 1 < m_route.steps.size())
        m_timer->start(m_interval, [this] { advance(); });
}

void NaviGuidanceView::showStep()
{
    if (m_route.steps.isEmpty())
        return;
    const NaviRouteStep& step = m_route.steps.at(m_step);
    // The last step stands for the arrival: its own instruction is replaced by the arrival text.
    const bool arrived = m_step + 1 >= m_route.steps.size();
    m_instruction->setText(arrived ? kArrived : step.instruction);
    // "Then" names the next manoeuvre: the pieces of the stretch under way would only repeat this step.
    qsizetype next = m_step + 1;
    while (next < m_route.steps.size() && m_route.steps.at(next).continuesStretch)
        ++next;
    // Stays empty when the next manoeuvre would be the last step, as that is the arrival. With
    // four steps where step 1 continues the stretch, step 0 announces step 2; with only three, it
    // announces nothing.
    m_next->setText(arrived || next + 1 >= m_route.steps.size()
                        ? QString()
                        : QStringLiteral("然后：%1").arg(m_route.steps.at(next).instruction));
    double metres = 0;
    double seconds = 0;
    // Counts the current step in full, so the figure drops by whole steps rather than gradually:
    // lengths of 300, 200 and 0 metres give 500, then 200, then the arrival text.
    for (qsizetype i = m_step; i < m_route.steps.size(); ++i) {
        metres += m_route.steps.at(i).distanceMetres;
        seconds += m_route.steps.at(i).durationSeconds;
    }
    m_remaining->setText(
        arrived ? kArrived
                : QStringLiteral("剩余%1 %2")
                      .arg(NaviRoutePlanner::distanceText(metres), NaviRoutePlanner::durationText(seconds)));
    m_map->setUserLocation(step.start);
}

void NaviGuidanceView::advance()
{
    if (m_step + 1 < m_route.steps.size())
        ++m_step;
    // Stops on reaching the last step, not one tick later: three steps need two ticks, and
    // isGuiding() is already false when the arrival is shown.
    if (m_step + 1 >= m_route.steps.size())
        m_timer->stop();
    showStep();
    m_map->setCenterCoordinate(m_route.steps.at(m_step).start, true);
}

void NaviGuidanceView::close(const std::function<void()>& handler)
{
    m_timer->stop();
    // The handler is a reference to a member of this view; the copy keeps the call valid even if
    // dismissing leads to the view's destruction. For the same reason nothing after dismiss()
    // touches a member.
    const std::function<void()> call = handler;
    dismiss();
    if (call)
        call();
}

} // namespace platform
