/*
 * Shows five instalment figures as rows of a grouped table that the controller feeds itself.
 * viewDidLoad sets the row titles and builds the table, then each appearance requests the figures.
 * A success stores the reply and reloads the table, whose cells read m_infoDict by key. A failure
 * shows an error toast and leaves the rows as they were.
 */
#include "cardetail/MCQueryPayCon.h"

#include "cardetail/CarDetailRequest.h"
#include "common/ComponentFactory.h"
#include "common/MCPGCell.h"
#include "common/ProgressToast.h"
#include "net/TRQHttpApi.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

namespace {

struct Row
{
    const char* key;
    const char* format;
};

// Row i here goes with title i of m_titleArr, so both lists have to change together; the length of
// this one sets the number of rows.
const Row kRows[] = {
    {"firstpayment", "%1 元"}, {"loan", "%1 元"}, {"times", "%1 期"}, {"monthpayment", "%1 元"}, {"interest", "%1 元"},
};

} // namespace

MCQueryPayCon::MCQueryPayCon(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCQueryPayCon::~MCQueryPayCon() = default;

void MCQueryPayCon::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("分期付款");
}

void MCQueryPayCon::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    m_titleArr = {QStringLiteral("首付:"), QStringLiteral("贷款:"), QStringLiteral("期数:"), QStringLiteral("月供:"),
                  QStringLiteral("利息:")};
    createUI();
}

void MCQueryPayCon::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    requestInfoFQ();
}

void MCQueryPayCon::createUI()
{
    const QSizeF size = platform::Screen::main().bounds().size();
    m_tablePG = ComponentFactory::tableViewWithFrame(QRectF(0, 64, size.width(), size.height() - 64),
                                                     platform::TableView::Style::Grouped, this, this, view());
}

void MCQueryPayCon::requestInfoFQ()
{
    if (!m_httpApi)
        m_httpApi = std::make_unique<TRQHttpApi>();
    // Both reply handlers have to take this busy display down again, or it would stay over the
    // page after the request ended.
    CarDetailRequest::showBusy(QStringLiteral("正在请求分期付款信息"), view(), viewNav);
    CarDetailRequest::post(
        *m_httpApi, {{QStringLiteral("service"), QStringLiteral("30325")}, {QStringLiteral("guid"), m_payGuid}}, this,
        [this](const QVariantMap& reply) {
            CarDetailRequest::hideBusy(view());
            m_infoDict = reply;
            m_tablePG->reloadData();
        },
        [this](const QString& text) {
            CarDetailRequest::hideBusy(view());
            ProgressToast::showError(text);
        });
}

int MCQueryPayCon::numberOfRowsInSection(platform::TableView*, int)
{
    return int(std::size(kRows));
}

platform::TableViewCell* MCQueryPayCon::cellForRowAtIndexPath(platform::TableView* tableView,
                                                              const platform::IndexPath& indexPath)
{
    MCPGCell* cell = MCPGCell::tgViewWithTableView(tableView);
    const Row& row = kRows[indexPath.row];
    cell->LeftLbl->setText(m_titleArr.value(indexPath.row));
    // Until a reply has come, or when it lacks the key, the value is empty and just the unit
    // shows; a times of "12" reads "12 期".
    cell->RightLbl->setText(
        QString::fromUtf8(row.format).arg(m_infoDict.value(QString::fromLatin1(row.key)).toString()));
    return cell;
}

qreal MCQueryPayCon::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return 44;
}

qreal MCQueryPayCon::heightForHeaderInSection(platform::TableView*, int)
{
    return 1;
}

QWidget* MCQueryPayCon::viewForHeaderInSection(platform::TableView*, int)
{
    return ComponentFactory::viewWithFrame(QRectF(0, 0, 320, 1), nullptr);
}
