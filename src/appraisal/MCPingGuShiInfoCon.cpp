/*
 * Shows one appraiser's details as a fixed list of title and value rows and lets the user dial the
 * telephone number. Each appearance sends a request; its reply replaces m_infoDict and reloads the
 * table, which reads its values from there. A tap on the telephone row stores the number in
 * m_calling, and the alert's answer picks it up again. The titles are filled before the table is
 * created, because the row count comes from them.
 */
#include "appraisal/MCPingGuShiInfoCon.h"

#include "cardetail/CarDetailRequest.h"
#include "common/ComponentFactory.h"
#include "common/FailureText.h"
#include "common/MCPGCell.h"
#include "common/ProgressToast.h"
#include "common/ScreenRegistry.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/URLOpener.h"

#include <QRegularExpression>

namespace {

// Initialising this constant registers the screen under its name, so nothing else needs to refer
// to it.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCPingGuShiInfoCon>("MCPingGuShiInfoCon");

// Same order as titleArr, since one row number picks both the title and the key; kTelephoneRow is
// a position in this order too.
const QStringList kKeys = {QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("telephone"),
                           QStringLiteral("level"), QStringLiteral("email")};
constexpr int kTelephoneRow = 2;

} // namespace

MCPingGuShiInfoCon::MCPingGuShiInfoCon(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

// Defined here, where TRQHttpApi is a complete type, as the unique_ptr needs that to delete it.
MCPingGuShiInfoCon::~MCPingGuShiInfoCon() = default;

void MCPingGuShiInfoCon::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    titleArr = {QStringLiteral("名称"), QStringLiteral("描述"), QStringLiteral("电话"), QStringLiteral("级别"),
                QStringLiteral("邮箱")};
    createUI();
}

void MCPingGuShiInfoCon::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    requestInfoPG();
}

void MCPingGuShiInfoCon::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    // Set after the base call, so that this title is the one that stays.
    titleString = QStringLiteral("检测师信息");
}

void MCPingGuShiInfoCon::createUI()
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    m_tablePG = ComponentFactory::tableViewWithFrame(QRectF(0, 64, screen.width(), screen.height() - 64),
                                                     platform::TableView::Style::Grouped, this, this, view());
}

void MCPingGuShiInfoCon::requestInfoPG()
{
    if (!httpApi)
        httpApi = std::make_unique<TRQHttpApi>();
    // Both widgets are taken as local pointers so that the callbacks can capture them by value.
    QWidget* host = view();
    QWidget* bar = viewNav;
    // The first callback shows the busy state and each of the other four hides it, so a new
    // outcome must hide it as well. Only a reply changes m_infoDict; after a failure the earlier
    // values stay in the table.
    httpApi->postWithApiPath(
        ServerConfig::mainApiPath(),
        {{QStringLiteral("service"), QStringLiteral("30319")}, {QStringLiteral("guid"), QString(QLatin1String(""))}},
        [host, bar] { CarDetailRequest::showBusy(QStringLiteral("正在请求评估师信息"), host, bar); },
        [this, host](const QVariantMap& reply) {
            CarDetailRequest::hideBusy(host);
            m_infoDict = reply;
            m_tablePG->reloadData();
        },
        [host](const QString& message, const QString& code) {
            CarDetailRequest::hideBusy(host);
            ProgressToast::showError(FailureText::forFailedReply(message, code));
        },
        [host] { CarDetailRequest::hideBusy(host); },
        [host](const QString& statusText) {
            CarDetailRequest::hideBusy(host);
            ProgressToast::showError(FailureText::forNetworkError(statusText));
        },
        this);
}

std::optional<QUrl> MCPingGuShiInfoCon::telephoneUrl(const QString& telephone)
{
    // Demands at least one digit among the allowed signs, so "+-" is refused, as are an empty text
    // and "110#".
    static const QRegularExpression number(QStringLiteral("^[0-9+\\-]*[0-9][0-9+\\-]*$"));
    const QString text = telephone.trimmed();
    if (!number.match(text).hasMatch())
        return std::nullopt;
    // A plus sign is percent-encoded while digits and hyphens stay: "+86-10" becomes
    // "tel:%2B86-10".
    const QUrl url = QUrl::fromEncoded("tel:" + QUrl::toPercentEncoding(text), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

int MCPingGuShiInfoCon::numberOfRowsInSection(platform::TableView*, int)
{
    return int(titleArr.size());
}

qreal MCPingGuShiInfoCon::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return 44;
}

qreal MCPingGuShiInfoCon::heightForHeaderInSection(platform::TableView*, int)
{
    return 1;
}

QWidget* MCPingGuShiInfoCon::viewForHeaderInSection(platform::TableView*, int)
{
    auto* header = new QWidget;
    header->resize(320, 1);
    return header;
}

platform::TableViewCell* MCPingGuShiInfoCon::cellForRowAtIndexPath(platform::TableView* table,
                                                                   const platform::IndexPath& indexPath)
{
    MCPGCell* cell = MCPGCell::tgViewWithTableView(table);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->LeftLbl->setText(titleArr.value(indexPath.row));
    // A key that is absent, as all are before the first reply, gives an empty text.
    cell->RightLbl->setText(m_infoDict.value(kKeys.value(indexPath.row)).toString());
    return cell;
}

void MCPingGuShiInfoCon::didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row != kTelephoneRow)
        return;
    // Keeps the number the alert shows, so a reply that replaces m_infoDict while the alert is
    // open cannot change what is dialled.
    m_calling = m_infoDict.value(QStringLiteral("telephone")).toString();
    auto* alert = new platform::AlertView(QString(), m_calling, this, QStringLiteral("取消"), {QStringLiteral("呼叫")});
    alert->show();
}

void MCPingGuShiInfoCon::alertViewClickedButtonAtIndex(platform::AlertView*, int buttonIndex)
{
    // Index 1 is "呼叫", which comes after the cancel button.
    if (buttonIndex != 1)
        return;
    // Only a telephone number is handed on; any other text is not dialled.
    if (const std::optional<QUrl> url = telephoneUrl(m_calling))
        platform::URLOpener::openURL(*url);
}
