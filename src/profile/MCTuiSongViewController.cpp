/*
 * Ties one switch to the push setting held by the server. Each appearance queries the setting and
 * moves the switch to match; each change by the user sends the new value straight away. Both
 * requests share one lazily made TRQHttpApi and follow the same pattern: a busy toast over the
 * view, taken down by whichever handler runs, then a result text where there is one. The switch is
 * built on loading, before a reply can set it.
 */
#include "profile/MCTuiSongViewController.h"

#include "common/ComponentFactory.h"
#include "common/FailureText.h"
#include "common/ProgressToast.h"
#include "common/ScreenRegistry.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/Font.h"
#include "platform/Screen.h"
#include "platform/Switch.h"
#include "platform/View.h"
#include "profile/MCMyInfoViewModel.h"

#include <QPointer>

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCTuiSongViewController>("MCTuiSongViewController");

} // namespace

MCTuiSongViewController::MCTuiSongViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

// Defaulted here because the header only forward-declares TRQHttpApi, and unique_ptr needs the
// complete type to delete it.
MCTuiSongViewController::~MCTuiSongViewController() = default;

void MCTuiSongViewController::setButtonString()
{
    titleString = QStringLiteral("推送设置");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCTuiSongViewController::setRightBarButtionItemEnabled()
{
    if (rightButton)
        rightButton->setEnabled(false);
}

void MCTuiSongViewController::setRightBarButtionItemHidden()
{
    if (rightButton)
        rightButton->setHidden(true);
}

void MCTuiSongViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    // Has to run before requestCurrState(), whose reply handler uses m_switchT unconditionally.
    createUI();
}

void MCTuiSongViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    requestCurrState();
}

void MCTuiSongViewController::createUI()
{
    const qreal W = platform::Screen::main().width();
    auto* row = ComponentFactory::viewWithFrame(QRectF(0, 84, W, 50), view());
    platform::View::fillBackground(row, Qt::white);
    ComponentFactory::labelWithFrame(QRectF(20, 10, 100, 30), Qt::black, Qt::AlignLeft | Qt::AlignVCenter, {},
                                     QStringLiteral("推送设置"), row);
    m_switchT = new platform::Switch(row);
    m_switchT->move(int(W - 70), 10);
    m_switchT->show();
    connect(m_switchT, &platform::Switch::valueChanged, this, [this] { changeState(); });
}

TRQHttpApi& MCTuiSongViewController::httpApi()
{
    // Made on first use and kept for later requests; it is destroyed with the screen.
    if (!m_httpApi)
        m_httpApi = std::make_unique<TRQHttpApi>();
    return *m_httpApi;
}

void MCTuiSongViewController::requestCurrState()
{
    ProgressToast::showMessage(QStringLiteral("正在查询当前设置..."), view());
    const QPointer<MCTuiSongViewController> self(this);
    // Holds the screen weakly, because a handler may run when there is no view left to take the
    // toast from.
    const auto hide = [self] {
        if (self)
            ProgressToast::hideHUDForView(self->view());
    };
    httpApi().postWithApiPath(
        ServerConfig::mainApiPath(), MCMyInfoViewModel::requestParams(QStringLiteral("30724")), {},
        [self, hide](const QVariantMap& reply) {
            hide();
            // Keeps the whole reply for state(). Only this query writes it, so after a change by
            // the user it still holds the earlier answer until the next query.
            self->m_state = reply;
            const QVariant state = reply.value(QStringLiteral("state"));
            // Only an explicit "0" or an empty text means off; a reply without one means on.
            const bool off = state.isValid() && (state.toString() == QLatin1String("0") || state.toString().isEmpty());
            // For example, "0" turns the switch off, while "1" or a reply without the key turns it
            // on.
            self->m_switchT->setOn(!off);
        },
        [hide](const QString& message, const QString& code) {
            hide();
            ProgressToast::showError(FailureText::forFailedReply(message, code));
        },
        hide,
        [hide](const QString& status) {
            hide();
            ProgressToast::showError(FailureText::forNetworkError(status));
        },
        this);
}

void MCTuiSongViewController::changeState()
{
    changeCueeState();
}

void MCTuiSongViewController::changeCueeState()
{
    // Read once, so the value sent and both texts agree even if the switch is moved again before
    // the reply.
    const bool on = m_switchT->isOn();
    QVariantMap params = MCMyInfoViewModel::requestParams(QStringLiteral("30723"));
    params.insert(QStringLiteral("newState"), QString::number(on ? 1 : 0));
    const QString busy = on ? QStringLiteral("开启推送") : QStringLiteral("关闭推送");
    const QString done = on ? QStringLiteral("开启成功") : QStringLiteral("关闭成功");
    ProgressToast::showMessage(busy, view());
    const QPointer<MCTuiSongViewController> self(this);
    const auto hide = [self] {
        if (self)
            ProgressToast::hideHUDForView(self->view());
    };
    httpApi().postWithApiPath(
        ServerConfig::mainApiPath(), params, {},
        [hide, done](const QVariantMap&) {
            hide();
            ProgressToast::showSuccess(done);
        },
        [hide](const QString& message, const QString& code) {
            hide();
            ProgressToast::showError(FailureText::forFailedReply(message, code));
        },
        hide,
        [hide](const QString& status) {
            hide();
            ProgressToast::showError(FailureText::forNetworkError(status));
        },
        this);
}
