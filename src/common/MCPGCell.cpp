/*
 * Makes two-label rows for a table: a queued row is reused when there is one, otherwise a new row
 * builds its labels in the content view. Nothing here clears a reused row's texts, so the caller
 * sets both labels each time.
 */
#include "common/MCPGCell.h"

#include "common/ComponentFactory.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

const QString MCPGCell::kReuseIdentifier = QStringLiteral("PGCell");

MCPGCell::MCPGCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    const qreal W = platform::Screen::main().width();
    // Both frames are fixed here: on a 375-point screen the right label runs from 225 to 355,
    // leaving 20 points.
    LeftLbl = ComponentFactory::labelWithFrame(QRectF(20, 0, 100, 44), QColor(), Qt::AlignLeft | Qt::AlignVCenter,
                                               platform::Font::system(16), QString(), contentView());
    RightLbl = ComponentFactory::labelWithFrame(QRectF(W - 150, 0, 130, 44), QColor(203, 203, 203),
                                                Qt::AlignRight | Qt::AlignVCenter, platform::Font::system(14),
                                                QString(), contentView());
}

MCPGCell* MCPGCell::tgViewWithTableView(platform::TableView* tableView)
{
    if (auto* queued = tableView->dequeueReusableCell<MCPGCell>(kReuseIdentifier))
        return queued;
    return new MCPGCell;
}
