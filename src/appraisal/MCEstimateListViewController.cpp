/*
 * Shows the appraisal records in a table that doubles as a picker for deletion. The selected flag
 * of rightButton is what records edit mode; setDel changes just the looks, so code that switches
 * the mode has to do both. viewDidLoad builds the views and then asks for the first page, and the
 * reply in queryListRequest takes over the view model's rows and shows either the table or a retry
 * button. Choices are held as report GUIDs, not row numbers, so they survive a reload. A deletion
 * passes through showAlertView and the alert's answer to delReport, which loads the list again.
 */
#include "appraisal/MCEstimateListViewController.h"

#include "appraisal/MCEstimateListTableViewCell.h"
#include "appraisal/MCEstimateReportViewController.h"
#include "appraisal/MCEstimateViewModel.h"
#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/WNTips.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Screen.h"

namespace {

const QString kNoAppraisals = QStringLiteral("您未做过任何评估");
const QColor kBand(238, 239, 244);
// Shared by the delete bar and the spacer row, so the spacer is exactly as tall as the bar that
// would cover it.
constexpr qreal kBarHeight = 74;

} // namespace

MCEstimateListViewController::MCEstimateListViewController(QObject* parent)
    : PagedListViewController(parent)
{
}

void MCEstimateListViewController::viewDidLoad()
{
    PagedListViewController::viewDidLoad();
    m_maxID = 0;
    m_selectArray.clear();
    // These three steps come before the request because its reply uses failedButton, rightButton,
    // m_tableView and m_deleteBar without checking them.
    creatFaildUI();
    setNavBar();
    creatTableView();
    queryListRequest(0, kPageSize, false);
}

void MCEstimateListViewController::setButtonString()
{
    PagedListViewController::setButtonString();
    titleString = QStringLiteral("评估记录");
}

void MCEstimateListViewController::creatTableView()
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    creatListTable(platform::TableView::Style::Plain, QRectF(0, 64, screen.width(), screen.height() - 50));
    m_tableView->setAllowsMultipleSelectionDuringEditing(true);

    // The bar takes the bottom 74 points: on a screen 568 high it starts at 494. It stays hidden
    // until setDel(true) shows it.
    m_deleteBar = new MCBottomButtonView;
    ComponentFactory::place(m_deleteBar, QRectF(0, screen.height() - kBarHeight, screen.width(), kBarHeight), view());
    m_deleteBar->creatUI(0.8, 0.95, QStringLiteral("删除选中"));
    m_deleteBar->confirmButton()->addTarget(this, [this](platform::Button*) { deleteChosen(); });
    m_deleteBar->hide();
}

// Clears the right button's images so that its caption stands alone. On a screen 320 wide its
// frame starts at 223 and ends at 303. The left button's text style is set here too, but it shows
// only in the edit look, since the normal look gives that button an image and no title.
void MCEstimateListViewController::setNavBar()
{
    rightButton->setBackgroundImage(QPixmap(), platform::Button::State::Normal);
    rightButton->setBackgroundImage(QPixmap(), platform::Button::State::Highlighted);
    rightButton->setTitleColor(Qt::white);
    rightButton->setTitleFont(platform::Font::system(16));
    rightButton->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rightButton->setTitle(QStringLiteral("编辑"));
    // The caption ends 17 points from the right edge.
    rightButton->setGeometry(QRectF(platform::Screen::main().width() - 17 - 80, 19, 80, 32).toRect());
    leftButton->setTitleColor(Qt::white);
    leftButton->setTitleFont(platform::Font::system(16));
    leftButton->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool MCEstimateListViewController::isEditMode() const
{
    return rightButton && rightButton->isSelected();
}

// Does not touch the selected flag, so isEditMode() still gives the old answer until the caller
// updates rightButton. Either branch may be repeated; queryListRequest runs the false one after
// each successful load outside edit mode.
void MCEstimateListViewController::setDel(bool del)
{
    if (del) {
        m_deleteBar->show();
        // The table's frame runs down behind the bar, so the bar has to be lifted above it.
        m_deleteBar->raise();
        rightButton->setTitle(QStringLiteral("完成"));
        m_tableView->setEditing(true, true);
        leftButton->setBackgroundImage(QPixmap(), platform::Button::State::Normal);
        leftButton->setBackgroundImage(QPixmap(), platform::Button::State::Highlighted);
        leftButton->setTitle(QStringLiteral("清除"));
        leftButton->setGeometry(QRect(17, 19, 80, 32));
    } else {
        // A failed or empty load hides this button, and this brings it back once rows arrive.
        // Callers that want it hidden must therefore hide it after setDel(false).
        rightButton->show();
        rightButton->setEnabled(true);
        rightButton->setTitle(QStringLiteral("编辑"));
        m_tableView->setEditing(false, true);
        // The edit look cleared the image for both states, so both are set again.
        const QPixmap back = platform::Image::named(QStringLiteral("返回"), QSizeF(44, 44));
        leftButton->setBackgroundImage(back, platform::Button::State::Normal);
        leftButton->setBackgroundImage(back, platform::Button::State::Highlighted);
        leftButton->setTitle(QString());
        leftButton->setGeometry(QRect(0, 20, 44, 44));
        m_deleteBar->hide();
    }
}

void MCEstimateListViewController::rightBarButton(platform::Button*)
{
    // Read once, before anything changes: the flag still holds the old mode here, and the steps
    // below need the new one.
    const bool entering = !isEditMode();
    if (entering)
        m_selectArray.clear();
    setDel(entering);
    rightButton->setSelected(entering);
    // Must follow setSelected, because numberOfRowsInSection reads the flag to decide whether the
    // spacer row exists.
    m_tableView->reloadData();
}

void MCEstimateListViewController::backNavButton(platform::Button* sender)
{
    // In edit mode this button carries "清除", so a tap asks about deletion and does not leave the
    // page.
    if (isEditMode()) {
        clearType = QStringLiteral("0");
        showAlertView();
        return;
    }
    PagedListViewController::backNavButton(sender);
}

void MCEstimateListViewController::deleteChosen()
{
    if (m_selectArray.isEmpty()) {
        WNTips::showSubmitTipView(MCTextNoRecordSelected);
        return;
    }
    // The choice is parked in clearType because the answer comes later, through the alert's
    // delegate call.
    clearType = QStringLiteral("1");
    showAlertView();
}

void MCEstimateListViewController::showAlertView()
{
    const QString message = clearType == QLatin1String("0") ? QStringLiteral("是否清除所有评估记录？")
                                                            : QStringLiteral("是否清除选中评估记录？");
    m_alert = new platform::AlertView(MCTextTip, message, this, QStringLiteral("否"), {QStringLiteral("是")});
    m_alert->show();
}

void MCEstimateListViewController::alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex)
{
    // Index 1 is "是", the first button after the cancel button "否" at 0. Comparing with m_alert
    // ignores answers from other alerts that use this delegate.
    if (alertView == m_alert && buttonIndex == 1)
        delReport(clearType);
}

void MCEstimateListViewController::delReport(const QString& type)
{
    // For type "0" the chosen rows are not consulted; type "1" sends them as a JSON array.
    const QString guids = type == QLatin1String("0") ? QString(QLatin1String(""))
                                                     : MCEstimateViewModel::reportGUIDArray(m_selectArray);
    if (!estimateViewModel)
        estimateViewModel = new MCEstimateViewModel(this);
    estimateViewModel->deleteListWithType(type, guids, [this](const QString& result) {
        if (result != QLatin1String("YES")) {
            // A failed deletion leaves edit mode and the choices as they were, so the user can try
            // again.
            showErrorHUD(result);
            return;
        }
        // Edit mode ends before the reload, so its reply takes the normal path and does not mark
        // rows. The old choices stay in m_selectArray until rightBarButton empties it on the next
        // entry.
        setDel(false);
        rightButton->setSelected(false);
        // The same part of the list comes back, without the deleted rows.
        const qint64 held = m_maxID;
        // The size was read just before this reset. With 30 rows loaded, the request asks for 30
        // from id 0, not for a single page; a size of zero falls back to kPageSize.
        m_maxID = 0;
        queryListRequest(0, held > 0 ? held : kPageSize, false);
    });
}

// Each load ends in one of three ways: failure or an empty list offers a retry and hides
// rightButton, and rows show the table. The view model is a child of this controller and its
// completions stop with it, so the callback can use this.
void MCEstimateListViewController::queryListRequest(qint64 id, qint64 count, bool increment)
{
    if (!estimateViewModel)
        estimateViewModel = new MCEstimateViewModel(this);
    estimateViewModel->listEstimateCarCount(QString::number(count), QString::number(id), increment,
                                            [this](const QString& result) {
                                                hideHUD(false, 0);
                                                if (result != QLatin1String("YES")) {
                                                    // Nothing to edit while the list is away.
                                                    if (isEditMode()) {
                                                        setDel(false);
                                                        rightButton->setSelected(false);
                                                    }
                                                    // Comes after setDel(false), which would show the
                                                    // button again. m_dataArray and m_maxID are left
                                                    // untouched on this path.
                                                    rightButton->hide();
                                                    showRetryButton(kFailedTitle);
                                                    return;
                                                }
                                                m_dataArray = estimateViewModel->dataArray();
                                                // With increment the view model has already appended
                                                // the new page, so this is the size of the whole
                                                // list: two pages of ten give 20.
                                                m_maxID = m_dataArray.size();
                                                if (m_dataArray.isEmpty()) {
                                                    if (isEditMode())
                                                        rightButton->setSelected(false);
                                                    setDel(false);
                                                    rightButton->hide();
                                                    showRetryButton(kNoAppraisals);
                                                    return;
                                                }
                                                m_tableView->reloadData();
                                                m_tableView->show();
                                                failedButton->hide();
                                                // While editing, setDel is not called, so the edit
                                                // look stays and only the marks need restoring.
                                                if (isEditMode())
                                                    markChosenRows();
                                                else
                                                    setDel(false);
                                            });
}

void MCEstimateListViewController::markChosenRows()
{
    // A reload drops the marks; the choices it keeps show again, so nothing is deleted unseen.
    for (int row = 0; row < m_dataArray.size(); ++row)
        if (m_selectArray.contains(reportGUIDOfRow(row)))
            m_tableView->selectRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 0), false,
                                              platform::TableView::ScrollPosition::None);
}

QString MCEstimateListViewController::reportGUIDOfRow(int row) const
{
    // QVariantList::value gives an invalid variant for a row out of range, so such a row yields a
    // model built from an empty map rather than a crash.
    return MMEstimateListModel::initModelWithDic(m_dataArray.value(row).toMap()).reportGUID;
}

int MCEstimateListViewController::numberOfRowsInSection(platform::TableView*, int)
{
    // With ten records edit mode has eleven rows, and row 10 is the spacer. The methods below
    // recognise it by an index that is not less than the record count.
    return int(m_dataArray.size()) + (isEditMode() ? 1 : 0);
}

bool MCEstimateListViewController::canEditRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // The spacer gets no selection mark.
    return indexPath.row < m_dataArray.size();
}

qreal MCEstimateListViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    return indexPath.row < m_dataArray.size() ? MCEstimateListTableViewCell::kHeight : kBarHeight;
}

platform::TableViewCell* MCEstimateListViewController::cellForRowAtIndexPath(platform::TableView* table,
                                                                             const platform::IndexPath& indexPath)
{
    if (indexPath.row >= m_dataArray.size()) {
        // Keeps the last row clear of the delete bar.
        auto* spacer = new platform::TableViewCell;
        spacer->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        spacer->setBackgroundColor(kBand);
        return spacer;
    }
    auto* cell = table->dequeueReusableCell<MCEstimateListTableViewCell>(MCEstimateListTableViewCell::kReuseIdentifier);
    // Nothing to reuse yet, as on the first rows shown. creatCell then fills new and reused cells
    // alike.
    if (!cell)
        cell = new MCEstimateListTableViewCell;
    cell->creatCell(MMEstimateListModel::initModelWithDic(m_dataArray.value(indexPath.row).toMap()));
    return cell;
}

void MCEstimateListViewController::didSelectRowAtIndexPath(platform::TableView* table,
                                                           const platform::IndexPath& indexPath)
{
    // The spacer has no record behind it, so a tap on it must neither choose nor open anything.
    if (indexPath.row >= m_dataArray.size())
        return;
    const QString guid = reportGUIDOfRow(indexPath.row);
    if (isEditMode()) {
        // markChosenRows selects rows whose GUID is already held, so the check keeps a GUID from
        // entering the list twice if that selection is reported here.
        if (!m_selectArray.contains(guid))
            m_selectArray.append(guid);
        return;
    }
    table->deselectRowAtIndexPath(indexPath, false);
    auto* report = new MCEstimateReportViewController;
    // Must be set before the push, because the report page sends its request from viewDidLoad
    // using this GUID.
    report->setReportGUID(guid);
    pushOnNavigationController(report);
}

void MCEstimateListViewController::didDeselectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // Outside edit mode the choices are left alone, so the deselection done when a report is
    // opened cannot alter them.
    if (isEditMode() && indexPath.row < m_dataArray.size())
        m_selectArray.removeAll(reportGUIDOfRow(indexPath.row));
}
