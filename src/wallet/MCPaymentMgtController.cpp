/*
 * Shows the payment settings as a table of two single-row sections and opens the screen behind the
 * row that is tapped. viewDidLoad hands this object to the table as both data source and delegate,
 * so the table calls back for its cells and its taps. Both callbacks choose by section number
 * alone, so a change to the section order has to be made in each of them.
 */
#include "wallet/MCPaymentMgtController.h"

#include "common/ComponentFactory.h"
#include "common/ScreenRegistry.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QLabel>

namespace {
// The initializer runs during static start-up, so the name is registered without anyone reading
// the variable.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCPaymentMgtController>("MCPaymentMgtController");
}

MCPaymentMgtController::MCPaymentMgtController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCPaymentMgtController::setButtonString()
{
    titleString = QStringLiteral("支付管理");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCPaymentMgtController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    const QSizeF screen = platform::Screen::main().bounds().size();
    // The table fills what lies below the top 64 points: a 375 by 667 screen gives a height of 603
    // and a bottom edge of 667.
    const QRectF frame(0, 64, screen.width(), screen.height() - 64);
    payTabV = ComponentFactory::tableViewWithFrame(frame, platform::TableView::Style::Grouped, this, this, view());
    platform::View::fillBackground(payTabV, QColor(243, 243, 243));
    payTabV->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    payTabV->setScrollEnabled(false);
    const QSizeF picture(311.33, 100.7);
    // Centred, with its lower edge 30 above the table's bottom: on a 375 by 667 screen x is 31.835
    // and y is 536.3.
    auto* image = ComponentFactory::imageViewWithFrame(
        QRectF((frame.width() - picture.width()) / 2, frame.bottom() - 30 - picture.height(), picture.width(),
               picture.height()),
        platform::Image::named(QStringLiteral("支付福安里界面图标"), picture), view());
    // The picture is laid over the table in the same view, so mouse events must pass through it to
    // reach what is beneath.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
}

platform::TableViewCell* MCPaymentMgtController::cellForRowAtIndexPath(platform::TableView*,
                                                                       const platform::IndexPath& indexPath)
{
    auto* cell = new platform::TableViewCell;
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->setAccessoryType(platform::TableViewCell::AccessoryType::DisclosureIndicator);
    cell->setBackgroundColor(Qt::white);
    cell->textLabel()->setFont(platform::Font::system(16));
    cell->textLabel()->setText(indexPath.section == 0 ? QStringLiteral("修改支付密码")
                                                      : QStringLiteral("忘记支付密码"));
    return cell;
}

void MCPaymentMgtController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    pushOnNavigationController(ScreenRegistry::create(indexPath.section == 0
                                                          ? QStringLiteral("MCChangePayPAssWController")
                                                          : QStringLiteral("MCForgetPWDController")),
                               true);
}
