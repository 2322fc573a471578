/*
 * Gives a cell one content child and refits it to the cell's full area on each resize event or
 * when the collection asks.
 */
#include "platform/CollectionViewCell.h"

namespace platform {

CollectionViewCell::CollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , m_reuseIdentifier(reuseIdentifier)
{
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

void CollectionViewCell::layoutSubviews()
{
    m_contentView->setGeometry(rect());
}

void CollectionViewCell::resizeEvent(QResizeEvent*)
{
    layoutSubviews();
}

} // namespace platform
