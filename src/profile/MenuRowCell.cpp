/*
 * Builds one menu row from plain values: an empty image name yields a bare band, any other name a
 * row with icon, title and arrow centred on the given height.
 */
#include "profile/MenuRowCell.h"

#include "common/ComponentFactory.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"

namespace {

const QColor kBandColour(238, 239, 244);

} // namespace

platform::TableViewCell* MenuRowCell::make(const QString& image, const QString& title, qreal height, const Look& look)
{
    auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, QStringLiteral("Cell"));
    // The band returns before anything is laid out, so its title, height and look go unused.
    if (image.isEmpty()) {
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        cell->setBackgroundColor(kBandColour);
        platform::View::fillBackground(cell->contentView(), kBandColour);
        return cell;
    }
    const qreal W = platform::Screen::main().width();
    const qreal h = height;
    // Half the spare height goes above the icon: a 55-point row puts it at 16.25, a 45-point row
    // at 11.25.
    auto* icon = ComponentFactory::imageViewWithFrame(
        QRectF(17, (h - 22.5) / 2, 22.5, 22.5), platform::Image::named(image, QSizeF(22.5, 22.5)), cell->contentView());
    if (look.fitIcon)
        icon->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    ComponentFactory::labelWithFrame(QRectF(49.5, 0, look.titleWidth > 0 ? look.titleWidth : W - 44, h), Qt::black,
                                     Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(look.titleFontSize),
                                     title, cell->contentView());
    auto* arrow = ComponentFactory::imageViewWithFrame(QRectF(W - 44, (h - 44) / 2, 44, 44),
                                                       platform::Image::named(QStringLiteral("展开"), QSizeF(10, 16)),
                                                       cell->contentView());
    // The arrow picture is 10 by 16 in a 44-point square; centring keeps it at its own size
    // instead of stretching it.
    arrow->setContentMode(platform::ImageView::ContentMode::Center);
    return cell;
}
