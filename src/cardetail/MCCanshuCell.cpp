/*
 * Builds a two-column row once, in the constructor, from the screen's width at that time.
 * tgViewWithTableView() hands out a queued row before it makes a new one. A reused row still holds
 * the texts of its last use, so the caller has to set both labels each time.
 */
#include "cardetail/MCCanshuCell.h"

#include "common/ComponentFactory.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

namespace {

const QColor kLine(228, 228, 225);

} // namespace

const QString MCCanshuCell::kReuseIdentifier = QStringLiteral("FamilyGroupCell");

MCCanshuCell::MCCanshuCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    const qreal W = platform::Screen::main().width();
    // Ends 10 points before the middle line: on a width of 320 the name fills 0 to 150.
    lable1 = ComponentFactory::labelWithFrame(QRectF(0, 0, W / 2 - 10, 44), QColor(), Qt::AlignRight | Qt::AlignVCenter,
                                              std::nullopt, QString(), this);
    lable2 = ComponentFactory::labelWithFrame(QRectF(W / 2, 0, W / 2, 44), QColor(), Qt::AlignCenter, std::nullopt,
                                              QString(), this);
    ComponentFactory::viewWithFrame(QRectF(W / 2, 0, 1, 44), this)->setBackgroundColor(kLine);
    ComponentFactory::viewWithFrame(QRectF(0, 42, W, 1), this)->setBackgroundColor(kLine);
}

MCCanshuCell* MCCanshuCell::tgViewWithTableView(platform::TableView* tableView)
{
    if (auto* queued = tableView->dequeueReusableCell<MCCanshuCell>(kReuseIdentifier))
        return queued;
    // The default arguments give the new row the identifier used in the lookup above.
    return new MCCanshuCell;
}
