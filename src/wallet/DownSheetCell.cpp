/*
 * Draws one sheet row as an outlined box with a centred label inside it. The constructor builds
 * the two parts for a given width, and setData() then fills in the text and colours.
 */
#include "wallet/DownSheetCell.h"

#include "common/ComponentFactory.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/View.h"

namespace {
const QColor kOrange(255, 147, 68);
}

DownSheetCell::DownSheetCell(qreal width)
    : platform::TableViewCell(Style::Default)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::white);
    // On a 375 point screen the box is 335 wide; 5 + 45 + 5 fills the sheet's 55 point row.
    box = ComponentFactory::viewWithFrame(QRectF(20, 5, width - 40, 45), contentView());
    box->setCornerRadius(10);
    box->setBorder(1, QColor(196, 196, 196));
    InfoLabel = ComponentFactory::labelWithFrame(QRectF(0, 0, width - 40, 45), Qt::black, Qt::AlignCenter,
                                                 platform::Font::system(16), QString(), box);
}

void DownSheetCell::setData(const QString& text, Look look)
{
    InfoLabel->setText(text);
    // Both colours are set for each look, so a later call leaves nothing of an earlier one.
    InfoLabel->setTextColor(look == Look::Plain            ? QColor(Qt::black)
                                : look == Look::OrangeText ? kOrange
                                                           : QColor(Qt::white));
    box->setBackgroundColor(look == Look::OrangeFill ? kOrange : QColor(Qt::transparent));
}
