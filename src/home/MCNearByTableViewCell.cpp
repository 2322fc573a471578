/*
 * Lays out a fixed-height table row with a caption above a picture, both on one white panel as
 * wide as the screen.
 */
#include "home/MCNearByTableViewCell.h"

#include "common/ComponentFactory.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Screen.h"

MCNearByTableViewCell::MCNearByTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
}

// The constructor adds no content, so this has to be called on a new cell; each call adds another
// panel.
void MCNearByTableViewCell::creatUI()
{
    const qreal w = platform::Screen::main().width();
    platform::View* panel = ComponentFactory::viewWithFrame(QRectF(0, 0, w, kHeight), contentView());
    panel->setBackgroundColor(Qt::white);
    ComponentFactory::labelWithFrame(QRectF(15, 0, w, 30), Qt::black, Qt::AlignLeft | Qt::AlignVCenter,
                                     platform::Font::system(12), QStringLiteral("附近车源"), panel);
    // With kHeight 134 the picture is 96 high and ends at 127, leaving 7 below it.
    const QRectF mapFrame(10, 31, w - 20, kHeight - 38);
    ComponentFactory::imageViewWithFrame(mapFrame, platform::Image::named(QStringLiteral("首页地图"), mapFrame.size()),
                                         panel);
}
