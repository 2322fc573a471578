/*
 * Shows a grouped table whose rows come from m_groupArr, which is filled when the server has
 * answered. viewDidLoad sends the request and creates the table with this object as data source
 * and delegate; the reply handler stores the reply, works out the number to dial, rebuilds the
 * three groups and reloads. A tap runs the row's own operation or, in the last group, pushes the
 * terms screen. A group's index is its section number, and the cell, header and tap code rely on
 * that order. Web addresses and calls leave through URLOpener, with a tip when nothing opens.
 */
#include "profile/MCAAbountController.h"

#include "common/ComponentFactory.h"
#include "common/FailureText.h"
#include "common/MCTableViewCell.h"
#include "common/ProgressToast.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/AlertView.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/URLOpener.h"
#include "platform/View.h"
#include "profile/MCGNIntrController.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>

namespace {

Q_LOGGING_CATEGORY(lcAbout, "mingcheng.about")

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCAAbountController>("MCAAbountController");

const QColor kGreyText(153, 153, 153);
const QColor kBlueText(3, 180, 242);
constexpr qreal kRowHeight = 55;
// Gives both the height the table reserves and the height of the header picture, so the two agree.
constexpr qreal kTopHeaderHeight = 160;

} // namespace

const QString MCAAbountController::kVersionText = QStringLiteral("V1.1.1");

// Keeps ASCII digits and plus signs in their order and drops the rest, full-width digits included:
// "400-650-5666" becomes "4006505666". Text with none of them gives an empty string, which the
// reply handler takes as no number.
QString MCAAbountController::sanitisedNumber(const QString& number)
{
    QString digits;
    for (const QChar c : number) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+'))
            digits.append(c);
    }
    return digits;
}

const QString MCAAbountController::kServiceHotline = QStringLiteral("400-650-5666");

// The address in the code is only the default; a stored setting replaces it.
QUrl MCAAbountController::storeUrl()
{
    return QUrl(QSettings()
                    .value(QStringLiteral("about/storeUrl"), QStringLiteral("https://www.mingcheng-auto.cn/app"))
                    .toString());
}

MCAAbountController::MCAAbountController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCAAbountController::~MCAAbountController() = default;

void MCAAbountController::setButtonString()
{
    titleString = QStringLiteral("关于鸣骋");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCAAbountController::setRightBarButtionItemEnabled()
{
    if (rightButton)
        rightButton->setEnabled(false);
}

void MCAAbountController::setRightBarButtionItemHidden()
{
    if (rightButton)
        rightButton->setHidden(true);
}

// The table starts empty: m_groupArr has no groups before the reply, so neither the header picture
// nor a row shows. Scrolling starts off and is decided again after the reload.
void MCAAbountController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    requesInfomation();
    const QSizeF screen = platform::Screen::main().bounds().size();
    // Starts 64 below the top and is 64 shorter than the screen, so its lower edge meets the
    // screen's.
    m_aboutTableview = ComponentFactory::tableViewWithFrame(QRectF(0, 64, screen.width(), screen.height() - 64),
                                                            platform::TableView::Style::Grouped, this, this, view());
    m_aboutTableview->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_aboutTableview->setScrollEnabled(false);
    m_aboutTableview->show();
}

void MCAAbountController::requesInfomation()
{
    // Made on the first call and kept for later ones.
    if (!m_httpApi)
        m_httpApi = std::make_unique<TRQHttpApi>();
    const QVariantMap params{{QStringLiteral("service"), QStringLiteral("30719")},
                             {QStringLiteral("userType"), QStringLiteral("0")}};
    const QPointer<MCAAbountController> self(this);
    // The page has nothing to offer without the addresses: a failure is only written down.
    const auto failed = [](const QString& words) { qCInfo(lcAbout) << "about addresses not loaded:" << words; };
    // The reply is stored before the groups are built, because setGrope2 reads the website from
    // m_dict. The old groups are cleared, so a second reply replaces the rows and does not double
    // them. Without a usable telephone, the hotline's digits are dialled. The content height is
    // compared after reloadData, so that it counts the new rows. Both failure handlers only log,
    // which leaves the table as it was.
    m_httpApi->postWithApiPath(
        ServerConfig::mainApiPath(), params, {},
        [self](const QVariantMap& reply) {
            self->m_dict = reply;
            const QString telephone = sanitisedNumber(reply.value(QStringLiteral("telephone")).toString());
            self->m_dialled = telephone.isEmpty() ? sanitisedNumber(kServiceHotline) : telephone;
            self->m_groupArr.clear();
            self->setGrope2();
            self->setGrope3();
            self->setGrope4();
            platform::TableView* list = self->m_aboutTableview;
            list->reloadData();
            // The rows stay still, unless a short screen leaves the last of them below its edge.
            list->setScrollEnabled(list->contentSize().height() > list->boundsSize().height());
        },
        [failed](const QString& message, const QString& code) { failed(FailureText::forFailedReply(message, code)); },
        [] {}, [failed](const QString& status) { failed(FailureText::forNetworkError(status)); }, this);
}

void MCAAbountController::setGrope2()
{
    MCModelGrope group;
    auto website = MCMainModel::setItem(QString(), QStringLiteral("官网地址"));
    const QUrl address(m_dict.value(QStringLiteral("website")).toString());
    // The address as people write it, so that it fits the row beside its title.
    QString shown = m_dict.value(QStringLiteral("website")).toString();
    // Takes off the scheme at the start and one slash at the end; slashes inside a path stay. Only
    // the text is shortened: address was made from the full string, so a tap opens it complete.
    shown.remove(QRegularExpression(QStringLiteral("^https?://|/$")));
    website->subTitle = shown;
    // The address is captured by value, so the row does not depend on m_dict once it is built.
    website->operation = [address] {
        // The site itself, in the browser; an address that is no web page is not opened.
        if (!platform::URLOpener::canOpenURL(address))
            ProgressToast::showError(QStringLiteral("无法打开官网地址"));
        else
            openInBrowser(address);
    };
    auto hotline = MCMainModel::setItem(QString(), QStringLiteral("服务热线"));
    hotline->subTitle = kServiceHotline;
    // The number is read from m_dialled at the tap, so it can differ from the hotline text shown
    // in the row.
    hotline->operation = [this] { call(); };
    group.items = {website, hotline};
    m_groupArr.append(group);
}

// Must be added second: section 1 gets arrows and a divider between its two rows.
void MCAAbountController::setGrope3()
{
    MCModelGrope group;
    auto share = MCMainModel::setItem(QString(), QStringLiteral("分享给好友"));
    share->operation = [] { WNTips::showSubmitTipView(QStringLiteral("该功能正在建设中...")); };
    auto review = MCMainModel::setItem(QString(), QStringLiteral("给我们好评"));
    review->operation = [this] { evaluate(); };
    group.items = {share, review};
    m_groupArr.append(group);
}

void MCAAbountController::setGrope4()
{
    MCModelGrope group;
    // This row has no operation, so a tap on it reaches the push at the end of
    // didSelectRowAtIndexPath.
    group.items = {MCMainModel::setItem(QString(), QStringLiteral("服务条款"), QStringLiteral("MCGNIntrController"))};
    m_groupArr.append(group);
}

void MCAAbountController::call()
{
    auto* alert = new platform::AlertView(QString(), kServiceHotline, nullptr, QStringLiteral("呼叫"),
                                          {QStringLiteral("取消")});
    // A copy for the handler, which then needs nothing from this controller while the alert is up.
    const QString number = m_dialled;
    // For an index other than 0 the test ends before openURL, so nothing is dialled. At index 0
    // the call is tried, and the tip follows only if that fails.
    alert->setClickedHandler([number](int index) {
        if (index != 0 || platform::URLOpener::openURL(QUrl(QStringLiteral("tel:") + number)))
            return;
        qCInfo(lcAbout) << "no dialler opened";
        // As with the web rows: the tip stays and gives the number to dial from a phone.
        WNTips::showSubmitTipView(QStringLiteral("没有可以拨打电话的应用，请拨打：%1").arg(number));
    });
    alert->show();
}

void MCAAbountController::evaluate()
{
    openInBrowser(storeUrl());
}

// Static, so the website row can call it without holding the controller. The tip gives the address
// fully encoded, in plain ASCII that can be typed on any keyboard.
void MCAAbountController::openInBrowser(const QUrl& address)
{
    if (platform::URLOpener::openURL(address))
        return;
    qCInfo(lcAbout) << "no browser opened" << address.toString();
    // A toast would be gone before it is read: the tip stays and gives the address to type elsewhere.
    WNTips::showSubmitTipView(
        QStringLiteral("没有可以打开网页的浏览器，请在浏览器中访问：%1").arg(address.toString(QUrl::FullyEncoded)));
}

int MCAAbountController::numberOfSections(platform::TableView*)
{
    return int(m_groupArr.size());
}

int MCAAbountController::numberOfRowsInSection(platform::TableView*, int section)
{
    // value() gives an empty group for a section out of range, hence 0 rows.
    return int(m_groupArr.value(section).items.size());
}

// With the header and footer heights below, the first group takes 160 + 2 * 55 + 10 = 280, the
// second 130 and the third 75, together 485. A table lower than its content is made scrollable by
// the reply handler.
qreal MCAAbountController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return kRowHeight;
}

qreal MCAAbountController::heightForHeaderInSection(platform::TableView*, int section)
{
    return section == 0 ? kTopHeaderHeight : 10;
}

qreal MCAAbountController::heightForFooterInSection(platform::TableView*, int)
{
    return 10;
}

QWidget* MCAAbountController::viewForHeaderInSection(platform::TableView*, int section)
{
    // The later sections get a blank widget, as their header is only a gap of 10.
    if (section != 0)
        return new QWidget;
    const qreal W = platform::Screen::main().width();
    auto* header = new platform::ImageView(platform::Image::named(QStringLiteral("background")));
    header->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    header->resize(int(W), int(kTopHeaderHeight));
    // Centred by going back half its width from the middle: at W = 320 it spans x 110 to 210, and
    // y 20 to 120. The version label below it runs from y 125 to 145, inside the header's 160.
    ComponentFactory::imageViewWithFrame(QRectF(W / 2 - 50, 20, 100, 100),
                                         platform::Image::named(QStringLiteral("二维码占位图"), QSizeF(100, 100)),
                                         header);
    ComponentFactory::labelWithFrame(QRectF(W / 2 - 55, 125, 110, 20), kGreyText, Qt::AlignCenter,
                                     platform::Font::system(15), kVersionText, header);
    return header;
}

QWidget* MCAAbountController::viewForFooterInSection(platform::TableView*, int)
{
    return new QWidget;
}

platform::TableViewCell* MCAAbountController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                    const platform::IndexPath& indexPath)
{
    // The cell may have served another row, so its texts, colours and accessory are all set again,
    // even when empty.
    MCTableViewCell* cell = MCTableViewCell::setCellWithTabbleView(tableView);
    // Neither value() call fails on an index out of range: item is then null and the texts stay
    // blank.
    const std::shared_ptr<MCMainModel> item = m_groupArr.value(indexPath.section).items.value(indexPath.row);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->titleLbl()->setText(item ? item->title : QString());
    cell->subLbl()->setText(item ? item->subTitle : QString());
    const bool contact = indexPath.section == 0;
    cell->setAccessoryType(contact ? platform::TableViewCell::AccessoryType::None
                                   : platform::TableViewCell::AccessoryType::DisclosureIndicator);
    cell->titleLbl()->setTextColor(contact ? kGreyText : QColor(Qt::black));
    cell->subLbl()->setTextColor(contact ? kBlueText : kGreyText);
    // Rows are reused: the divider is made once and shown only on the first row of the first two groups.
    if (!cell->divideView()) {
        const qreal W = platform::Screen::main().width();
        auto* line = new QWidget;
        line->setGeometry(QRectF(10, 54, W - 25, 1).toRect());
        platform::View::fillBackground(line, QColor::fromRgbF(0.83, 0.83, 0.83, 0.2));
        cell->setDivideView(line);
    }
    // Those two groups have two rows each, so the line falls between them; the last group has a
    // single row and needs none.
    cell->divideView()->setVisible(indexPath.row == 0 && indexPath.section < 2);
    return cell;
}

void MCAAbountController::didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath)
{
    // Comes before the work, so the row is not left selected when an alert or another screen
    // covers the list.
    tableView->deselectRowAtIndexPath(indexPath, false);
    const std::shared_ptr<MCMainModel> item = m_groupArr.value(indexPath.section).items.value(indexPath.row);
    if (!item)
        return;
    // An operation goes before the section test. The rows of sections 0 and 1 carry one, the terms
    // row does not.
    if (item->operation) {
        item->operation();
        return;
    }
    if (indexPath.section == 2)
        pushOnNavigationController(new MCGNIntrController(QStringLiteral("服务条款")), true);
}
