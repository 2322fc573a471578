/*
 * Drives a screen where the seller types a price and sends it. Loading builds the table and the
 * bottom bar; each appearance asks the server for figures, and the reply goes into m_infoDict and
 * reloads the table. Derived screens supply the request's keys, the sending and the highest price,
 * and have priceRow and countHeader to draw the held figures with. m_typed carries the amount from
 * one entry row to the next. A tap on the button runs submit, which checks the amount, passes it
 * to the derived send and waits for its result.
 */
#include "offers/MCPriceFormViewController.h"

#include "account/Session.h"
#include "common/AttributedText.h"
#include "common/ComponentFactory.h"
#include "common/ProgressToast.h"
#include "common/WNTips.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "offers/MCInputPriceTableViewCell.h"
#include "offers/OfferStyle.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "platform/Window.h"
#include "sell/MMSaleCarCellModel.h"

namespace {

// Used both for the bar's height and for the table's bottom inset, so the two stay equal.
constexpr qreal kBarHeight = 74;
constexpr double kPopDelaySeconds = 1.5;

} // namespace

// An empty model is held from the start because requestInfoBaoJia reads m_cellCarModel directly; a
// model passed to setCellCarModel must not be null.
MCPriceFormViewController::MCPriceFormViewController(QObject* parent)
    : MCNavBaseViewController(parent)
    , m_cellCarModel(std::make_shared<MMSaleCarCellModel>())
{
}

// Defined here, where TRQHttpApi is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
MCPriceFormViewController::~MCPriceFormViewController() = default;

void MCPriceFormViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    creatTableView();
}

void MCPriceFormViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    requestInfoBaoJia();
}

void MCPriceFormViewController::setRightBarButtionItemEnabled()
{
    rightButton->setEnabled(false);
    leftButton->setEnabled(true);
}

void MCPriceFormViewController::setRightBarButtionItemHidden()
{
    rightButton->hide();
    leftButton->show();
}

// Made on first use and parented to the screen, which deletes it; callers must not.
MCSaleCarViewModel* MCPriceFormViewController::viewModel()
{
    if (!m_saleCarViewModel)
        m_saleCarViewModel = new MCSaleCarViewModel(this);
    return m_saleCarViewModel;
}

qreal MCPriceFormViewController::headerHeight()
{
    return OfferStyle::isTall() ? 55 : 45;
}

void MCPriceFormViewController::creatTableView()
{
    const qreal W = OfferStyle::screenWidth();
    const qreal H = OfferStyle::screenHeight();
    m_tableView = new platform::TableView(platform::TableView::Style::Plain);
    // The table starts 64 points down and runs to the screen's foot: on a 667-point screen it is
    // 603 tall, and the bar covers it from 593.
    ComponentFactory::place(m_tableView, QRectF(0, 64, W, H - 64), view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(static_cast<platform::TableViewDelegate*>(this));
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->setShowsHorizontalScrollIndicator(false);
    // The bottom bar lies over the table's foot: the last rows scroll up clear of it.
    m_tableView->setContentInset(QMarginsF(0, 0, 0, kBarHeight));

    auto* bar = new MCBottomButtonView;
    ComponentFactory::place(bar, QRectF(0, H - kBarHeight, W, kBarHeight), view());
    bar->creatUI(0.8, 0.95, buttonTitle());
    connect(bar->confirmButton(), &QAbstractButton::clicked, this, [this] { submit(); });
    m_bar = bar;
}

void MCPriceFormViewController::requestInfoBaoJia()
{
    if (!m_httpApi)
        m_httpApi = std::make_unique<TRQHttpApi>();
    const QVariantMap params{{QStringLiteral("service"), QStringLiteral("30117")},
                             {QStringLiteral("clientGUID"), Session::userGUID()},
                             {QStringLiteral("checkCode"), Session::checkCode()},
                             {QStringLiteral("saleGUID"), m_cellCarModel->guid()},
                             {QStringLiteral("priceGUID"), figuresPriceGUID()},
                             {QStringLiteral("carID"), m_cellCarModel->vehicleString()},
                             {QStringLiteral("type"), figuresType()}};
    // The other callbacks are empty, so without a successful reply the earlier figures and the
    // entry row stay as they are.
    m_httpApi->postWithApiPath(
        ServerConfig::mainApiPath(), params, [] {},
        [this](const QVariantMap& reply) {
            m_infoDict = reply;
            // The text is taken from the old row before the reload, since the row made next starts
            // from m_typed.
            if (m_inputCell) {
                m_typed = m_inputCell->priceString();
                m_inputCell->hide();
            }
            m_tableView->reloadData();
        },
        [](const QString&, const QString&) {}, [] {}, [](const QString&) {}, this);
}

void MCPriceFormViewController::didSelectRowAtIndexPath(platform::TableView* table,
                                                        const platform::IndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.section == 1)
        return;
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
}

MCInputPriceTableViewCell* MCPriceFormViewController::priceRow()
{
    // The old row, while it still exists, has the latest text; after that m_typed holds what
    // amountChanged last reported. With "12" typed, the new row starts at "12".
    if (m_inputCell)
        m_typed = m_inputCell->priceString();
    auto* cell = new MCInputPriceTableViewCell;
    cell->setPriceString(m_typed);
    cell->creatUI(highestPrice());
    connect(cell, &MCInputPriceTableViewCell::amountChanged, this, [this](const QString& amount) { m_typed = amount; });
    m_inputCell = cell;
    return cell;
}

QWidget* MCPriceFormViewController::countHeader(const QString& withCount, const QString& none, qreal height,
                                                const QColor& background) const
{
    // A missing key and a null value both lead to the text without a count. A count of 0 is
    // neither, so it shows as "0人"; a count of 25 gives the piece "25人" at position 2.
    const QVariant count = m_infoDict ? m_infoDict->value(QStringLiteral("conut")) : QVariant();
    if (!count.isValid() || count.isNull())
        return OfferStyle::noteHeader(none, height, background);
    QWidget* header = OfferStyle::noteHeader(withCount, height, background);
    if (auto* line = header->findChild<platform::Label*>())
        WNTips::generateTypographyOfGeneralStr(withCount, 2, QStringLiteral("%1人").arg(count.toString()),
                                               OfferStyle::orange(), platform::Font::system(14))
            .applyTo(line);
    return header;
}

bool MCPriceFormViewController::checkParams()
{
    // The row pointer is null before the first priceRow call and once the row is deleted; both
    // count as no amount. The tip is shown here, so submit just returns.
    if (!m_inputCell || !MCInputPriceTableViewCell::isAmount(m_inputCell->priceString())) {
        WNTips::showSubmitTipView(QStringLiteral("请输入价格"));
        return false;
    }
    return true;
}

void MCPriceFormViewController::submit()
{
    // checkParams comes last because it can show a tip: a tap while a send is running ends before
    // that.
    if (sendOnce.isTaken() || netting || !checkParams())
        return;
    // The busy flag clears before the screen leaves; this holds until then.
    sendOnce.take(m_bar->confirmButton());
    m_inputCell->textFiled()->clearFocus();
    showHUDWithState(QString());
    // The result can come after the screen is gone, so the callback holds it weakly.
    QPointer<MCPriceFormViewController> self(this);
    send(m_inputCell->priceString(), [self](const QString& result) {
        if (!self)
            return;
        if (result != QLatin1String("YES")) {
            self->showErrorHUD(result);
            // The button follows submitAllowed, so a derived screen can keep it off after a
            // failure.
            self->m_bar->setConfirmButtonState(self->submitAllowed());
            return;
        }
        self->hideHUD(true, 0);
        ProgressToast::showSuccess(QStringLiteral("提交成功..."));
        platform::Dispatch::after(self, kPopDelaySeconds, [self] {
            if (platform::NavigationController* nav = self->navigationController())
                nav->popToRootViewControllerAnimated(true);
        });
    });
}
