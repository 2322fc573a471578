/*
 * Builds and lays out a title-and-value row with an optional divider. The constructor creates the
 * children once, and layoutSubviews alone places the labels and the divider, so whatever adds or
 * changes one of these ends by calling it.
 */
#include "common/MCTableViewCell.h"

#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

const QString MCTableViewCell::reuseIdentifierCell = QStringLiteral("cell");

MCTableViewCell::MCTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Value1, reuseIdentifier, parent)
{
    resize(int(platform::Screen::main().width()), 55);
    m_imageV = new platform::ImageView(contentView());
    m_titleLbl = new platform::Label(contentView());
    m_titleLbl->setFont(platform::Font::system(16));
    m_subLbl = new platform::Label(contentView());
    m_subLbl->setFont(platform::Font::system(16));
    m_subLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layoutSubviews();
}

MCTableViewCell* MCTableViewCell::setCellWithTabbleView(platform::TableView* tableView)
{
    auto* cell = tableView->dequeueReusableCell<MCTableViewCell>(reuseIdentifierCell);
    if (!cell)
        cell = new MCTableViewCell;
    cell->setAccessoryType(AccessoryType::DisclosureIndicator);
    return cell;
}

void MCTableViewCell::setDivideView(QWidget* view)
{
    // Setting the same view again changes nothing and skips the layout.
    if (view == m_divideView)
        return;
    m_divideView = view;
    if (view) {
        view->setParent(contentView());
        // setParent hides a widget, so without show the line would stay invisible in a row already
        // on screen.
        view->show();
    }
    layoutSubviews();
}

qreal MCTableViewCell::valueLabelX()
{
    const qreal screenHeight = platform::Screen::main().height();
    // Only these two exact heights get their own start; 568 or 812, for example, falls through to
    // 60.
    if (screenHeight == 667)
        return 110;
    if (screenHeight == 736)
        return 150;
    return 60;
}

void MCTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // The pointers read null before the constructor fills them and after a child is deleted, so a
    // layout pass at either time skips that child.
    if (m_titleLbl)
        m_titleLbl->setGeometry(QRectF(15, 12.5, 100, 30).toRect());
    if (m_subLbl)
        m_subLbl->setGeometry(QRectF(valueLabelX(), 12.5, 220, 30).toRect());
    if (m_divideView)
        m_divideView->setGeometry(0, height() - 1, width(), 1);
}
